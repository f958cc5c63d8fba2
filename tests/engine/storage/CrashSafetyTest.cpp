// A writer killed at a random moment of its saves: the next start must find the last
// complete save or a newer one, whole, and never a damaged file. How many kills land mid-save
// depends on the machine's speed; what is checked is the data after every one. (Every step of
// a save is stopped in turn by FaultSweepTest.)
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/log/Log.h"
#include "engine/storage/LeftoverWrites.h"
#include "engine/storage/SecurePrefs.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

constexpr int kEntries = 90;  // as many as the game's progress

[[noreturn]] void WriteForever(const std::filesystem::path& dir, int reportFd) {
  SecurePrefs p(dir);
  for (int n = p.GetInt("counter") + 1;; ++n) {
    p.SetInt("counter", n);
    for (int i = 0; i < kEntries; ++i) p.SetInt("entry" + std::to_string(i), n + i);
    if (!p.Save()) _exit(3);
    if (write(reportFd, &n, sizeof n) != sizeof n) _exit(4);
  }
}

TEST(CrashSafetyTest, AWriterKilledMidSaveNeverLosesTheLastCompleteSave) {
  log::SetStderrEnabled(false);
  testing_support::TempDir tmp;
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> delayUs(0, 4000);
  int lastComplete = 0;
  int killedMidSave = 0;  // rounds that left a half-written temporary file behind
  for (int round = 0; round < 200; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      WriteForever(tmp.path(), fds[1]);
    }
    close(fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
    int n = 0;
    while (read(fds[0], &n, sizeof n) == sizeof n) lastComplete = n;
    close(fds[0]);
    // What the game does on taking the directory: the killed writer's temporary file goes.
    LeftoverSweep sweep = RemoveLeftoverWrites(tmp.path());
    ASSERT_TRUE(sweep.errors.empty()) << sweep.errors.front();
    killedMidSave += sweep.removed;
    for (const auto& entry : std::filesystem::directory_iterator(tmp.path())) {
      ASSERT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos)
          << entry.path() << " was left, round " << round;
    }

    LogCapture log;
    SecurePrefs p(tmp.path());
    int counter = p.GetInt("counter");
    ASSERT_GE(counter, lastComplete) << "round " << round;
    ASSERT_LE(counter, lastComplete + 1) << "round " << round;
    for (int i = 0; counter > 0 && i < kEntries; ++i) {
      ASSERT_EQ(p.GetInt("entry" + std::to_string(i), -1), counter + i) << "round " << round;
    }
    ASSERT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    lastComplete = counter;
  }
  RecordProperty("killedMidSave", killedMidSave);
  log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace engine
