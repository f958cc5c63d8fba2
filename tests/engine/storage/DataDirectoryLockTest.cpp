/*
 * Takes the lock on a data directory from one process, from a forked one and where the lock file
 * cannot be used. A take ends in one of three ways: held, busy with no error text, or neither with
 * a reason in the error.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <thread>

#include "engine/storage/DataDirectoryLock.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

TEST(DataDirectoryLockTest, OneHolderAtATimeAndTheNextOnceItLetsGo) {
  testing_support::TempDir tmp;
  std::optional<DataDirectoryLock> first = DataDirectoryLock::Take(tmp.path());
  ASSERT_TRUE(first->held()) << first->error();
  // Each take opens the file anew, so a second one in this process is refused as another's.
  DataDirectoryLock second = DataDirectoryLock::Take(tmp.path(), 50ms);
  EXPECT_FALSE(second.held());
  EXPECT_TRUE(second.busy());
  EXPECT_TRUE(second.error().empty());

  // A taker that waits gets the lock once the holder lets go within the wait.
  std::thread release([&] {
    // Shorter than the 10 s wait below, so the main thread is already waiting or still gets the
    // lock later.
    std::this_thread::sleep_for(100ms);
    first.reset();
  });
  DataDirectoryLock waited = DataDirectoryLock::Take(tmp.path(), 10s);
  release.join();
  EXPECT_TRUE(waited.held());
  EXPECT_FALSE(waited.busy());
}

TEST(DataDirectoryLockTest, AKilledHolderLeavesTheDirectoryFree) {
  testing_support::TempDir tmp;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    DataDirectoryLock lock = DataDirectoryLock::Take(tmp.path());
    // This byte tells the parent that the take is over; without it the parent could try the lock
    // first.
    char held = lock.held() ? 'y' : 'n';
    (void)!write(ready[1], &held, 1);
    pause();
    _exit(0);
  }
  char held = 0;
  ASSERT_EQ(read(ready[0], &held, 1), 1);
  EXPECT_EQ(held, 'y');
  EXPECT_TRUE(DataDirectoryLock::Take(tmp.path()).busy());
  // SIGKILL runs no destructor, so the lock has to go with the process. Waiting for the child
  // makes sure it has ended before the next take.
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  EXPECT_TRUE(DataDirectoryLock::Take(tmp.path()).held());
}

TEST(DataDirectoryLockTest, ALockFileThatIsNotAFileIsAReason) {
  testing_support::TempDir tmp;
  // A directory sits where the lock file belongs.
  std::filesystem::create_directory(tmp.path() / DataDirectoryLock::kFileName);
  DataDirectoryLock lock = DataDirectoryLock::Take(tmp.path());
  EXPECT_FALSE(lock.held());
  EXPECT_FALSE(lock.busy());
  EXPECT_NE(lock.error().find("flightline.lock"), std::string::npos) << lock.error();
}

}  // namespace
}  // namespace engine
