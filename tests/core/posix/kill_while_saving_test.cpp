// Saves survive a writer killed at any moment: the file always holds the old or the new
// content in full, and no temp file stays behind once the next writer has run.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "../../support/run_program.h"
#include "../test_support.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::RunProgram;
using testing_support::TempTree;

const std::string kWriter = std::string(ORVANE_BIN_DIR) + "saving_writer";

struct Kind {
  const char* name;
  const char* file;  // relative to the folder
};

// The writer in loop mode, started and past its first save; killed when the object goes.
class LoopingWriter {
 public:
  LoopingWriter(const std::string& kind, const std::string& folder);
  ~LoopingWriter() { Kill(); }
  pid_t Pid() const { return pid_; }
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

LoopingWriter::LoopingWriter(const std::string& kind, const std::string& folder) {
  int fds[2];
  if (::pipe(fds) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::string args[] = {kWriter, kind, folder, "loop"};
  char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(), nullptr};
  if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv, environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  char c = 0;
  while (pid_ > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') {
  }
  ::close(fds[0]);
}

// Files in the folder other than the saved file and what is meant to lie beside it (the store's
// lock file, the backup of the xscreensaver settings).
std::vector<std::string> Leftovers(const std::string& folder, const std::string& saved) {
  std::vector<std::string> leftovers;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name != saved && name != saved + ".lock" && name != saved + ".bak")
      leftovers.push_back(name);
  }
  return leftovers;
}

TEST(KillWhileSaving, FileIsOldOrNewAndNoTempFileStays) {
  const Kind kinds[] = {{"settings", "Saver.ini"},
                        {"registry", "user.reg"},
                        {"profile", "log.ini"},
                        {"xscreensaver", ".xscreensaver"}};
  constexpr int kKills = 60;
  std::mt19937 random(12);
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    TempTree tree;
    const std::string folder = tree.Path("saves");
    fs::create_directories(folder);
    const std::string file = folder + "/" + kind.file;
    // The two contents the loop alternates between, once both have been written.
    for (const char* mode : {"once-a", "once-b"})
      ASSERT_EQ(RunProgram({kWriter, kind.name, folder, mode}, {}).exitCode, 0);
    ASSERT_EQ(RunProgram({kWriter, kind.name, folder, "once-a"}, {}).exitCode, 0);
    const std::string first = ReadFile(file);
    ASSERT_EQ(RunProgram({kWriter, kind.name, folder, "once-b"}, {}).exitCode, 0);
    const std::string second = ReadFile(file);
    ASSERT_NE(first, second);

    int killedWithTemp = 0;
    for (int i = 0; i < kKills; ++i) {
      LoopingWriter writer(kind.name, folder);
      const pid_t pid = writer.Pid();
      ASSERT_GT(pid, 0);
      // Its first save is done, which clears what earlier writers left; only its own may exist.
      for (const std::string& temp : Leftovers(folder, kind.file))
        ASSERT_NE(temp.find(".tmp-" + std::to_string(pid) + "-"), std::string::npos) << temp;
      ::usleep(std::uniform_int_distribution<useconds_t>(0, 6000)(random));
      writer.Kill();
      const std::string now = ReadFile(file);
      ASSERT_TRUE(now == first || now == second) << "after kill " << i << ": " << now.size() << " bytes";
      killedWithTemp += !Leftovers(folder, kind.file).empty();
    }
    // A writer killed between naming its file and renaming it leaves the name; rare.
    EXPECT_LT(killedWithTemp, kKills / 4);
    ASSERT_EQ(RunProgram({kWriter, kind.name, folder, "once-a"}, {}).exitCode, 0);
    EXPECT_TRUE(Leftovers(folder, kind.file).empty());
  }
}

}  // namespace
