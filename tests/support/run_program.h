#pragma once
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace testing_support {

struct ProgramResult {
  int exitCode = -1;
  std::string out;
};

// The caller's environment with the given NAME=value settings in place of its own.
inline std::vector<std::string> ChildEnvironment(const std::vector<std::string>& environment) {
  std::vector<std::string> envStrings;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    bool replaced = false;
    for (const auto& own : environment)
      replaced |= entry.substr(0, entry.find('=') + 1) == own.substr(0, own.find('=') + 1);
    if (!replaced) envStrings.push_back(entry);
  }
  envStrings.insert(envStrings.end(), environment.begin(), environment.end());
  return envStrings;
}

// The arguments and the child's environment as the null-ended arrays posix_spawn takes.
class SpawnArguments {
 public:
  SpawnArguments(const std::vector<std::string>& argv, const std::vector<std::string>& environment)
      : argv_(argv), env_(ChildEnvironment(environment)) {
    for (auto& a : argv_) args_.push_back(a.data());
    for (auto& e : env_) envs_.push_back(e.data());
    args_.push_back(nullptr);
    envs_.push_back(nullptr);
  }
  SpawnArguments(const SpawnArguments&) = delete;  // the arrays point into the strings
  SpawnArguments& operator=(const SpawnArguments&) = delete;
  const char* Program() const { return args_[0]; }
  char* const* Args() const { return args_.data(); }
  char* const* Environment() const { return envs_.data(); }

 private:
  std::vector<std::string> argv_, env_;
  std::vector<char*> args_, envs_;
};

// Runs a program with extra environment settings (NAME=value, replacing the caller's) and
// collects its standard output (and its error output too, when asked).
inline ProgramResult RunProgram(const std::vector<std::string>& argv,
                                const std::vector<std::string>& environment,
                                bool withErrorOutput = false) {
  const SpawnArguments spawn(argv, environment);
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  if (withErrorOutput) posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  pid_t pid = 0;
  ProgramResult result;
  if (posix_spawn(&pid, spawn.Program(), &actions, nullptr, spawn.Args(), spawn.Environment()) == 0) {
    ::close(pipeFds[1]);
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) result.out.append(buffer, n);
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  } else {
    ::close(pipeFds[1]);
  }
  ::close(pipeFds[0]);
  posix_spawn_file_actions_destroy(&actions);
  return result;
}

}  // namespace testing_support

namespace testing_support {

// A program running beside the test, with its own environment; killed if still running when
// the object goes.
class SpawnedProgram {
 public:
  SpawnedProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
    const SpawnArguments spawn(argv, environment);
    if (posix_spawn(&pid_, spawn.Program(), nullptr, nullptr, spawn.Args(), spawn.Environment()) != 0)
      pid_ = -1;
  }
  ~SpawnedProgram() {
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  SpawnedProgram(const SpawnedProgram&) = delete;
  SpawnedProgram& operator=(const SpawnedProgram&) = delete;

  // The exit code once the program has ended within the time; -1 while it still runs.
  int WaitExit(int milliseconds) {
    for (int waited = 0; pid_ > 0 && !exited_; waited += 50) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        signal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        break;
      }
      if (waited >= milliseconds) break;
      ::usleep(50000);
    }
    return exited_ ? code_ : -1;
  }
  // The signal that ended the program; 0 when it exited by itself or still runs.
  int EndSignal() const { return signal_; }
  void Signal(int signal) { if (pid_ > 0 && !exited_) ::kill(pid_, signal); }
  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  bool exited_ = false;
  int code_ = -1;
  int signal_ = 0;
};

// The files a running process has mapped (/proc/PID/maps): which libraries it has loaded.
inline std::string MappedFiles(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace testing_support
