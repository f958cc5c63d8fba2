#pragma once
// File calls for tests: counts every call of a store and fails chosen ones with an errno, or
// stops the program at one (as a kill would: that call and every later one never happen).
// fsync is left out (a kill keeps what was written; only a power cut would need it).
#include <cerrno>
#include <functional>
#include <string>
#include <string_view>

#include "engine/storage/internal/FileCalls.h"

namespace testing_support {

class FaultyFileCalls : public engine::FileCalls {
 public:
  struct Stopped {};                  // thrown at the stopping call
  static constexpr int kStop = -100;  // a fault that stops the program

  // The call number `at` (counted from 0) gets `fault`: an errno, or kStop.
  void FailAt(int at, int fault) {
    at_ = at;
    fault_ = fault;
  }
  // Every call that `rule` picks fails with the errno it returns (0 lets it through).
  std::function<int(std::string_view call, std::string_view path)> rule;

  int count() const { return count_; }
  bool stopped() const { return stopped_; }
  std::string failed;  // "call path" of the call that got the fault

 protected:
  int Before(std::string_view call, std::string_view path) override {
    // After the stop only the descriptors a dead process would lose are closed. A close runs
    // in destructors, which must not throw: a stop there throws at the next call.
    if (stopped_) {
      if (call == "close") return 0;
      if (!thrown_) {
        thrown_ = true;
        throw Stopped{};
      }
      return EIO;
    }
    int n = count_++;
    if (n == at_) {
      failed = std::string(call) + " " + std::string(path);
      if (fault_ == kStop) {
        stopped_ = true;
        if (call == "close") return 0;
        thrown_ = true;
        throw Stopped{};
      }
      return fault_;
    }
    if (rule) {
      if (int err = rule(call, path); err != 0) return err;
    }
    return call == "fsync" ? kSkipCall : 0;
  }

 private:
  int at_ = -1;
  int fault_ = 0;
  int count_ = 0;
  bool stopped_ = false;
  bool thrown_ = false;
};

}  // namespace testing_support
