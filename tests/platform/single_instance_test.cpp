/*
 * Checks that an InstanceGuard holds a named lock in a folder for as long as the object lives,
 * against other guards in the same process and in forked ones. Release is tested through the
 * destructor, followed by a new attempt elsewhere.
 */
#include "platform/single_instance.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>

#include "temp_folder.h"

namespace {

using platform::InstanceGuard;
using platform_test::TempFolder;

constexpr const char* kName = "quillantscreensaverimage";

// Whether a guard taken in a child process gets the lock (exit code 0) or not (1).
bool AcquiredInAnotherProcess(const std::string& folder) {
  // The child's lock ends with the child, so a successful attempt leaves nothing held. A child
  // that dies from a signal counts as not having the lock.
  const pid_t child = ::fork();
  if (child == 0) {
    InstanceGuard guard;
    ::_exit(guard.Acquire(folder, kName) ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(InstanceGuard, ASecondGuardFailsInThisAndInAnotherProcessWhileTheFirstLives) {
  TempFolder folder;
  auto first = std::make_unique<InstanceGuard>();
  ASSERT_TRUE(first->Acquire(folder.Path(), kName));

  InstanceGuard second;
  EXPECT_FALSE(second.Acquire(folder.Path(), kName));
  EXPECT_FALSE(AcquiredInAnotherProcess(folder.Path()));
  InstanceGuard otherName;
  // The lock belongs to folder and name together, so another name is free.
  EXPECT_TRUE(otherName.Acquire(folder.Path(), "another mutex"));

  first.reset();
  EXPECT_TRUE(AcquiredInAnotherProcess(folder.Path()));
  // A guard that failed once can be tried again.
  EXPECT_TRUE(second.Acquire(folder.Path(), kName));
}

TEST(InstanceGuard, AProgramStartedByTheHolderDoesNotKeepTheLock) {
  TempFolder folder;
  auto holder = std::make_unique<InstanceGuard>();
  ASSERT_TRUE(holder->Acquire(folder.Path(), kName));
  // The pipe's write end closes on exec, so the read below returns once the program runs.
  int execed[2];
  ASSERT_EQ(::pipe2(execed, O_CLOEXEC), 0);
  // The child starts with copies of all the holder's open descriptors; those without close-on-exec
  // would live on in the started program.
  const pid_t started = ::fork();
  if (started == 0) {
    ::execl("/bin/sleep", "sleep", "60", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ASSERT_GT(started, 0);
  ::close(execed[1]);
  char ignored = 0;
  // Zero bytes means end of file: both write ends are closed, the parent's above and the child's
  // by exec.
  ASSERT_EQ(::read(execed[0], &ignored, 1), 0);
  ::close(execed[0]);
  holder.reset();
  EXPECT_TRUE(AcquiredInAnotherProcess(folder.Path()));
  ::kill(started, SIGKILL);
  ::waitpid(started, nullptr, 0);
}

// Acquire fails only when another guard holds the lock; trouble with the file itself counts as
// success.
TEST(InstanceGuard, ALockFileThatCannotBeCreatedDoesNotStopTheProgram) {
  TempFolder folder;
  InstanceGuard guard;
  EXPECT_TRUE(guard.Acquire(folder.Path() + "missing/", kName));
}

}  // namespace
