#pragma once
// What the music tests hear with: a private sound server whose only output is a null sink, a
// recorder of that sink's monitor, tone detection on the recording, tracks made with sox and
// lame, and a local web server.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "../support/run_program.h"
#include "tone_analysis.h"

namespace music_test {

inline constexpr const char* kSink = "orvane_test";

// Starts a program with stdout and stderr sent to `output` (or nowhere); killed when dropped.
class Child {
 public:
  Child() = default;
  Child(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
        const std::string& output = "/dev/null") {
    // Everything the child needs is prepared before the fork: the test process has threads.
    const auto envStrings = testing_support::ChildEnvironment(environment);
    std::vector<char*> args, envs;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    for (const auto& e : envStrings) envs.push_back(const_cast<char*>(e.c_str()));
    args.push_back(nullptr);
    envs.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ != 0) return;
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(out, 1);
    ::dup2(::open("/dev/null", O_WRONLY), 2);
    ::execvpe(args[0], args.data(), envs.data());
    ::_exit(127);
  }
  Child(Child&& other) noexcept : pid_(other.pid_) { other.pid_ = -1; }
  Child& operator=(Child&& other) noexcept {
    Stop();
    pid_ = other.pid_;
    other.pid_ = -1;
    return *this;
  }
  ~Child() { Stop(); }
  void Stop(int signal = SIGTERM) {
    if (pid_ <= 0) return;
    ::kill(pid_, signal);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  bool Running() const { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }

 private:
  pid_t pid_ = -1;
};

// Polls `done` (pumping Qt events when an application exists) until it holds or the time is
// up. Generous limits: the machine is shared.
inline bool WaitFor(const std::function<bool()>& done, int milliseconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (true) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() > until) return false;
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// Runs the Qt event loop for a while.
inline void Pump(int milliseconds) { WaitFor([] { return false; }, milliseconds); }

// A private PulseAudio server with one null sink, the default output of every client of this
// process and its children while the object lives (PULSE_SERVER points at its socket).
class SoundServer {
 public:
  SoundServer() {
    char pattern[] = "/tmp/orvane-sound-XXXXXX";
    root_ = ::mkdtemp(pattern);
    const std::string runtime = root_ + "/run";
    std::filesystem::create_directories(runtime + "/pulse");
    ::chmod(runtime.c_str(), 0700);
    socket_ = runtime + "/native";
    // As root the server wants --system; --system=false keeps it a private user-mode server.
    server_ = Child({"pulseaudio", "-n", "--daemonize=no", "--system=false", "--exit-idle-time=-1",
                     "--disable-shm=yes", "--load=module-null-sink sink_name=" + std::string(kSink),
                     "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket_},
                    {"HOME=" + root_, "XDG_RUNTIME_DIR=" + runtime, "PULSE_RUNTIME_PATH=" + runtime + "/pulse",
                     "XDG_CONFIG_HOME=" + root_ + "/config"});
    if (const char* old = std::getenv("PULSE_SERVER")) previous_ = old;
    ::setenv("PULSE_SERVER", Address().c_str(), 1);
    ready_ = WaitFor([this] { return Accepts(); }, 30000);
  }
  ~SoundServer() {
    server_.Stop();
    if (previous_) ::setenv("PULSE_SERVER", previous_->c_str(), 1);
    else ::unsetenv("PULSE_SERVER");
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  SoundServer(const SoundServer&) = delete;
  SoundServer& operator=(const SoundServer&) = delete;

  bool Ready() const { return ready_; }
  std::string Address() const { return "unix:" + socket_; }
  // The server goes away as if it had crashed.
  void Kill() { server_.Stop(SIGKILL); }

 private:
  bool Accepts() const {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    socket_.copy(address.sun_path, sizeof address.sun_path - 1);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
  }

  std::string root_;
  std::string socket_;
  Child server_;
  std::optional<std::string> previous_;
  bool ready_ = false;
};

// Records the null sink's monitor, 8 kHz mono 16-bit, from construction until Stop.
class Recorder {
 public:
  explicit Recorder(const std::string& file)
      : file_(file),
        parec_({"parec", "-d", std::string(kSink) + ".monitor", "--raw", "--format=s16le",
                "--rate=" + std::to_string(kRecordRate), "--channels=1", "--latency-msec=50"},
               {}, file) {
    // The recording has begun once bytes arrive (the monitor delivers silence too).
    WaitFor([this] { return std::filesystem::exists(file_) && std::filesystem::file_size(file_) > 0; }, 20000);
  }
  void Stop() { parec_.Stop(); }
  std::vector<HeardTone> Tones(const std::vector<int>& candidates) const { return HeardTones(file_, candidates); }
  int LengthMs() const {
    std::error_code ec;
    return static_cast<int>(std::filesystem::file_size(file_, ec) / 2 * 1000 / kRecordRate);
  }

 private:
  std::string file_;
  Child parec_;
};

// Makes a tone track with sox (and lame for .mp3): `seconds` of a sine at `hz`, then
// `silence` seconds of silence.
inline std::string MakeTone(const std::string& path, int hz, double seconds, double silence = 0) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  const bool mp3 = path.size() > 4 && (path.substr(path.size() - 4) == ".mp3" || path.substr(path.size() - 4) == ".MP3");
  const std::string wav = mp3 ? path + ".wav" : path;
  testing_support::RunProgram({"/usr/bin/sox", "-n", "-r", "44100", "-c", "2", "-b", "16", wav, "synth",
                               std::to_string(seconds), "sine", std::to_string(hz), "vol", "0.5", "pad", "0",
                               std::to_string(silence)},
                              {});
  if (mp3) {
    testing_support::RunProgram({"/usr/bin/lame", "--quiet", "-b", "128", wav, path}, {});
    std::filesystem::remove(wav);
  }
  return path;
}

// CPU time this process has used so far (all threads), in milliseconds.
inline long CpuMs() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000L +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

// A web server on 127.0.0.1 serving one folder (anything else answers 404).
class LocalWebServer {
 public:
  explicit LocalWebServer(const std::string& folder) {
    const std::string portFile = folder + "/.port";
    server_ = Child({"python3", "-c",
                     "import functools,http.server,os,sys\n"
                     "h=functools.partial(http.server.SimpleHTTPRequestHandler,directory=sys.argv[1])\n"
                     "s=http.server.ThreadingHTTPServer(('127.0.0.1',0),h)\n"
                     "open(sys.argv[2]+'~','w').write(str(s.server_address[1]))\n"
                     "os.rename(sys.argv[2]+'~',sys.argv[2])\n"
                     "s.serve_forever()\n",
                     folder, portFile},
                    {});
    WaitFor([&] { return std::filesystem::exists(portFile); }, 20000);
    std::ifstream(portFile) >> port_;
  }
  std::string Url(const std::string& name) const { return "http://127.0.0.1:" + std::to_string(port_) + "/" + name; }
  bool Ready() const { return port_ > 0; }

 private:
  Child server_;
  int port_ = 0;
};

}  // namespace music_test
