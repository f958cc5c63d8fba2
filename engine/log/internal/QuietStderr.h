#pragma once
// Keeps a library's own lines off the terminal while it runs a call that we report on
// ourselves: standard error goes to /dev/null until the guard goes (the sound libraries print
// a dozen lines when there is no sound card, and the caller then says so in one). Only for
// short calls at start-up: what another thread writes to standard error meanwhile is lost too.
namespace engine::log {

class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;  // standard error as it was; -1 when it could not be set aside
};

}  // namespace engine::log
