/*
 * Checks the Windows feed download against an HTTP server that is already running and whose port
 * is read from a file. Get blocks its caller but runs a message loop meanwhile, so thread timers
 * keep firing inside it. ThreadTimer uses this to count ticks and to start a second download from
 * within the first. The tests cover transfers, headers, cookies, failure reasons, time-outs, a
 * pending quit message and overlapping calls.
 */
#include "news/download/win32/feed_download.h"

#include <winsock2.h>
#include <windows.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

namespace {

using news::DownloadResult;
using news::FeedDownload;
using Outcome = news::DownloadResult::Outcome;

// File names are appended directly, so the trailing slash must stay.
const std::string kFeeds = std::string(ORVANE_NEWS_FIXTURES) + "feeds/";
const std::string kFeedFile = "rss2.xml";

// Read in binary mode, because text mode on Windows would turn CR LF into LF and the comparison
// with the downloaded bytes would fail.
std::string FeedBytes(const std::string& relative) {
  std::ifstream in(kFeeds + relative, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The feed server runs on the build machine for the whole test run (FeedServer.Start).
std::string Url(const std::string& path) {
  // Read anew at each call. If the file cannot be read, the port stays empty and the address has
  // none, so the download fails rather than this function.
  std::ifstream file(ORVANE_FEED_SERVER_PORT_FILE);
  std::string port;
  std::getline(file, port);
  return "http://127.0.0.1:" + port + path;
}

// The feed file as a file:// address of this system.
std::string FileUrl(const std::string& path) {
  std::string url = "file:///" + std::filesystem::absolute(path).string();
  std::replace(url.begin(), url.end(), '\\', '/');
  return url;
}

// A loopback port that nothing listens on (it was free a moment ago).
int ClosedLoopbackPort() {
  // Winsock has to be started before the first socket call; this may run before a download has
  // done so.
  WSADATA data;
  WSAStartup(MAKEWORD(2, 2), &data);
  const SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int length = sizeof address;
  // The port in the address is still 0, which asks the system for a free one. getsockname then
  // reads back which one it chose, and closing the socket leaves that port without a listener.
  bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  closesocket(s);
  return ntohs(address.sin_port);
}

// A timer of this thread, dispatched by whichever message loop runs: the download's own too.
class ThreadTimer {
 public:
  // Without a window, SetTimer ignores the id passed in and returns a new one. The callback
  // receives just that id, so the pair is put in a list from which OnTick finds the object. The
  // list holds this object's address, so it must stay where it was built; the optional further
  // down therefore builds it in place.
  ThreadTimer(UINT milliseconds, std::function<void()> tick) : tick_(std::move(tick)) {
    id_ = SetTimer(nullptr, 0, milliseconds, OnTick);
    Timers().emplace_back(id_, this);
  }
  // The entry goes along with the timer, so that OnTick cannot reach a destroyed object through
  // the list.
  ~ThreadTimer() {
    KillTimer(nullptr, id_);
    std::erase_if(Timers(), [this](const auto& t) { return t.second == this; });
  }

 private:
  // A static inside the function exists from the first call on. There is no lock: the timers are
  // made, fired and removed on the thread that runs the tests.
  static std::vector<std::pair<UINT_PTR, ThreadTimer*>>& Timers() {
    static std::vector<std::pair<UINT_PTR, ThreadTimer*>> timers;
    return timers;
  }
  static void CALLBACK OnTick(HWND, UINT, UINT_PTR id, DWORD) {
    // Returns straight after the tick, because a tick may run a nested message loop or change the
    // list, and the loop over it must not go on after that.
    for (const auto& [timer, owner] : Timers())
      if (timer == id) return owner->tick_();
  }
  UINT_PTR id_ = 0;
  std::function<void()> tick_;
};

TEST(FeedDownload, FetchesFeedsAndReportsTheTransfer) {
  FeedDownload download;
  std::vector<std::string> statuses;
  std::vector<std::int64_t> started, progress;
  int ended = 0;
  // The callbacks go by position: status text, start with the expected size, bytes received so
  // far, end.
  download.SetObserver({[&](const std::string& s) { statuses.push_back(s); },
                        [&](std::int64_t expected) { started.push_back(expected); },
                        [&](std::int64_t received) { progress.push_back(received); }, [&] { ++ended; }});
  const std::string expected = FeedBytes(kFeedFile);

  const auto plain = download.Get(Url("/files/" + kFeedFile));
  ASSERT_EQ(plain.outcome, Outcome::Ok) << plain.error;
  EXPECT_EQ(plain.body, expected);
  EXPECT_EQ(plain.httpStatus, 200);
  EXPECT_EQ(started, (std::vector<std::int64_t>{static_cast<std::int64_t>(expected.size())}));
  ASSERT_FALSE(progress.empty());
  // Progress carries the running total, so the last value is the size of the file.
  EXPECT_EQ(progress.back(), static_cast<std::int64_t>(expected.size()));
  EXPECT_EQ(ended, 1);
  EXPECT_NE(std::find(statuses.begin(), statuses.end(), "Connecting to 127.0.0.1"), statuses.end());
  EXPECT_EQ(statuses.back(), "Done");

  // Redirects are followed (and said); compressed answers arrive as the document; file
  // addresses work.
  statuses.clear();
  for (const std::string& path : {"/redirect/3/" + kFeedFile, "/gzip/" + kFeedFile}) {
    const auto result = download.Get(Url(path));
    EXPECT_EQ(result.outcome, Outcome::Ok) << path << ": " << result.error;
    EXPECT_EQ(result.body, expected) << path;
  }
  // The message names the address arrived at: the redirects lead to the plain file address. The
  // statuses were cleared before, so it comes from these two downloads.
  EXPECT_NE(std::find(statuses.begin(), statuses.end(), "Redirected to " + Url("/files/" + kFeedFile)),
            statuses.end());
  const auto local = download.Get(FileUrl(kFeeds + kFeedFile));
  EXPECT_EQ(local.outcome, Outcome::Ok) << local.error;
  EXPECT_EQ(local.body, expected);
}

TEST(FeedDownload, SendsTheFixedHeadersAndKeepsCookiesForTheRun) {
  FeedDownload download;
  // The server sends the request headers back as the body, one to a line; the line end in each
  // search string pins the end of the value.
  const auto headers = download.Get(Url("/headers"));
  ASSERT_EQ(headers.outcome, Outcome::Ok) << headers.error;
  EXPECT_NE(headers.body.find("Accept: text/html, */*\n"), std::string::npos) << headers.body;
  EXPECT_NE(headers.body.find("Content-Type: text/html\n"), std::string::npos) << headers.body;
  EXPECT_NE(headers.body.find("User-Agent: Mozilla/3.0 (compatible; Indy Library)\n"),
            std::string::npos)
      << headers.body;

  // Must come before the next request, which is answered well only with the cookie set here.
  EXPECT_EQ(download.Get(Url("/set-cookie")).outcome, Outcome::Ok);
  const auto withCookie = download.Get(Url("/needs-cookie"));
  EXPECT_EQ(withCookie.outcome, Outcome::Ok) << withCookie.error;

  // A separate object has its own cookies, so the same address now answers 403.
  FeedDownload another;
  const auto withoutCookie = another.Get(Url("/needs-cookie"));
  EXPECT_EQ(withoutCookie.outcome, Outcome::Failed);
  EXPECT_EQ(withoutCookie.httpStatus, 403);
}

TEST(FeedDownload, FailuresComeBackWithAReason) {
  struct Case {
    std::string url;
    std::string reason;
  };
  // Reasons are matched as parts of the error text. Three redirects are followed in the first test
  // and 21 are refused here, so the limit lies somewhere between.
  const Case cases[] = {
      {Url("/status/404"), "HTTP 404"},
      {Url("/status/500"), "HTTP 500"},
      {"http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/feed", "refused"},
      {"", "no address"},
      {"   ", "no address"},
      {"ftp://127.0.0.1/feed", "not a feed address"},
      {FileUrl(kFeeds + "no-such-feed.xml"), "cannot read"},
      // A server cannot send the download to a local file, nor round in circles.
      {Url("/redirect-to/" + FileUrl(kFeeds + kFeedFile)), "protocol"},
      {Url("/redirect/21/" + kFeedFile), "too many redirects"},
      // 50 MB: refused by its announced size, and while it streams without one.
      {Url("/big/50"), "larger than"},
      {Url("/big-unsized/50"), "larger than"},
  };
  // Shared by the whole table, so each case also shows that the failure before it left the object
  // usable.
  FeedDownload download;
  for (const auto& c : cases) {
    const auto started = std::chrono::steady_clock::now();
    const auto result = download.Get(c.url);
    EXPECT_EQ(result.outcome, Outcome::Failed) << c.url;
    EXPECT_TRUE(result.body.empty()) << c.url;
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.url << ": " << result.error;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30)) << c.url;
  }
}

TEST(FeedDownload, ServerThatNeverAnswersRunsIntoTheTimeOut) {
  FeedDownload download;
  download.SetTimeout(std::chrono::milliseconds(1500));
  const auto started = std::chrono::steady_clock::now();
  const auto result = download.Get(Url("/hang"));
  EXPECT_EQ(result.outcome, Outcome::Failed);
  EXPECT_NE(result.error.find("within 1.5 s"), std::string::npos) << result.error;
  // Shows that the failure came from waiting, not from an early error; 100 ms are allowed for
  // coarse timers.
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1400));
  EXPECT_FALSE(download.Busy());
}

TEST(FeedDownload, DownloadCutShortByTheEndingProgramIsNoFeed) {
  FeedDownload download;
  // The program is asked to end while a download starts: the download gives up and leaves the
  // request to end for the program's own loop.
  PostQuitMessage(3);
  // The quit message is already waiting in this thread's queue when Get starts its loop, so the
  // download has to give up instead of waiting for the delayed answer.
  const auto result = download.Get(Url("/delay/500/" + kFeedFile));
  EXPECT_EQ(result.outcome, Outcome::Aborted) << result.error;
  EXPECT_TRUE(result.body.empty());
  EXPECT_FALSE(download.Busy());
  MSG message;
  // The quit message must still be there for the program's own loop, with its exit code of 3.
  // Taking it out with PM_REMOVE matters as well: left in the queue, it would cut short the
  // downloads of the next test.
  ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(message.wParam, 3u);
}

TEST(FeedDownload, SecondDownloadEndsTheFirstWhileTimersGoOn) {
  FeedDownload download;
  int ticks = 0;
  const ThreadTimer ticker(10, [&] { ++ticks; });

  std::optional<DownloadResult> second;
  std::vector<std::string> order, statuses;
  // Empty until the first download reports its start, so it also serves as the mark that the timer
  // was already set.
  std::optional<ThreadTimer> navigation;
  download.SetObserver({[&](const std::string& s) { statuses.push_back(s); },
                        [&](std::int64_t) {
                          // The second download reports its start here as well, from inside the
                          // timer's own tick. Setting the timer again then would destroy the
                          // object whose callback is still running.
                          if (navigation) return;
                          // As navigation input would, from the message loop of the first. The
                          // second outlasts the first one's time-out, which must not turn the
                          // first into a failure of its own.
                          navigation.emplace(200, [&] {
                            // This timer repeats every 200 ms, and the second download's message
                            // loop dispatches it too, about a dozen times in 2500 ms. The check
                            // lets the first tick alone start a download.
                            if (second) return;
                            // Filled before Get is called, so that the check above already holds
                            // for ticks arriving during the call. The real result replaces it
                            // afterwards.
                            second.emplace();
                            download.SetTimeout(std::chrono::seconds(30));
                            *second = download.Get(Url("/delay/2500/" + kFeedFile));
                            order.push_back("second");
                          });
                        },
                        nullptr, nullptr});
  download.SetTimeout(std::chrono::milliseconds(1500));
  // The second download starts some 200 ms after the first reports its start and lasts 2500 ms, so
  // the first one's 1500 ms run out while its caller is still held up by the nested call.
  const auto first = download.Get(Url("/slow"));
  order.push_back("first");

  EXPECT_EQ(first.outcome, Outcome::Aborted) << first.error;
  EXPECT_TRUE(first.body.empty());
  ASSERT_TRUE(second);
  // That a value exists shows just that the tick began; the outcome and the body show that the
  // second download ran to its end.
  EXPECT_EQ(second->outcome, Outcome::Ok) << second->error;
  EXPECT_EQ(second->body, FeedBytes(kFeedFile));
  // The nested Get has to return before the message loop beneath it can, so the aborted first call
  // comes back last.
  EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
  // The aborted one leaves no trace in the status line.
  EXPECT_EQ(statuses.back(), "Done");
  // A low limit against the 250 or so ticks possible at 10 ms: it proves that messages were
  // dispatched without depending on the machine's speed.
  EXPECT_GT(ticks, 5);
  EXPECT_FALSE(download.Busy());
}

}  // namespace
