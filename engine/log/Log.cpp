/*
 * Sends each message to the registered captures and, if enabled and severe enough, to stderr. A
 * LogCapture registers itself for its lifetime, and one mutex guards the list and the stderr
 * settings.
 */
#include "engine/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// The log is the one process-wide sink; the mutex lets the audio and loader threads use it.
struct LogState {
  std::mutex mutex;
  std::vector<LogCapture*> captures;
  bool stderrEnabled = true;
  LogLevel stderrLevel = LogLevel::Info;
};

LogState& State() {
  // Made on first use, so logging works even while other globals are still being constructed.
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "";
}

}  // namespace

namespace log {

void Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // Captures get every level, whatever the stderr settings. The text is copied because the view
  // may not outlive the call.
  for (LogCapture* c : s.captures) c->lines_.push_back({level, std::string(text)});
  if (s.stderrEnabled && level >= s.stderrLevel) {
    // A string_view need not end in a null, so the length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
  }
}

void SetStderrEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().stderrEnabled = enabled;
}

void SetStderrLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().stderrLevel = level;
}

}  // namespace log

LogCapture::LogCapture() {
  std::lock_guard lock(State().mutex);
  State().captures.push_back(this);
}

LogCapture::~LogCapture() {
  std::lock_guard lock(State().mutex);
  auto& c = State().captures;
  // Write goes through these raw pointers, so a capture must leave the list before its memory
  // goes.
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

// Counts matching lines, not occurrences: a line holding the fragment twice adds one.
int LogCapture::Count(std::string_view fragment) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.text.find(fragment) != std::string::npos;
  }));
}

}  // namespace engine
