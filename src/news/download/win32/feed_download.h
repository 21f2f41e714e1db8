#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "news/download/feed_request.h"

namespace news {

struct DownloadResult {
  enum class Outcome {
    Ok,       // body holds the whole document
    Failed,   // error says why (HTTP status, network error, time-out, size cap)
    Aborted,  // a newer download (or Disconnect) ended this one: fail quietly
  };
  Outcome outcome = Outcome::Failed;
  std::string body;
  std::string error;
  int httpStatus = 0;  // of the final response, 0 when none came
};

// Fetches feeds over HTTP (and file:// addresses) with WinHTTP the way the ticker needs it: a
// GET that blocks its caller while the caller's thread goes on dispatching its window messages,
// so that timers, painting and input go on. One object keeps one WinHTTP session and with it
// one cookie store, so cookies set by a feed's server last for the run. Redirects are followed
// (never from https to http). A download that sees no end within the time-out (60 s unless
// set) or whose body passes the size cap (16 MB unless set) fails.
//
// Get may be entered again from a message it dispatches (navigation input during a download):
// the newer call ends the older download first, and the older Get then returns Aborted once
// the newer one has returned. A WM_QUIT that arrives meanwhile ends the download (Aborted) and
// is posted again for the caller's own loop.
class FeedDownload {
 public:
  static constexpr std::chrono::milliseconds kDefaultTimeout = feed_request::kDefaultTimeout;
  static constexpr std::int64_t kDefaultMaxBodyBytes = feed_request::kDefaultMaxBodyBytes;
  static constexpr const char* kUserAgent = feed_request::kUserAgent;

  // What the status line shows while a download runs, called on the thread that called Get.
  // Every member may stay empty.
  struct Observer {
    std::function<void(const std::string& statusText)> statusChanged;
    // The response has started; the size the server announced, 0 when it did not say.
    std::function<void(std::int64_t expectedBytes)> transferStarted;
    std::function<void(std::int64_t receivedBytes)> progress;
    std::function<void()> transferEnded;
  };

  FeedDownload();
  ~FeedDownload();
  FeedDownload(const FeedDownload&) = delete;
  FeedDownload& operator=(const FeedDownload&) = delete;

  void SetObserver(Observer observer);
  // The caller's own message loop, turned once per call while a download waits (it waits
  // briefly itself), in place of the plain dispatch: a loop that keeps timers of its own and
  // filters the messages it takes (the show's) goes on as usual. Returns false once the
  // program is ending; the download then ends (Aborted) and the quit stays for that loop.
  void SetMessagePump(std::function<bool()> pumpOnce);
  void SetTimeout(std::chrono::milliseconds timeout);
  void SetMaxBodyBytes(std::int64_t bytes);

  // An empty or unusable address fails at once.
  DownloadResult Get(const std::string& url);

  // Ends the download under way, if any; its Get returns Aborted.
  void Disconnect();
  bool Busy() const;

  struct Transfer;

 private:
  struct Session;
  std::shared_ptr<Session> session_;
  std::shared_ptr<Transfer> current_;
  Observer observer_;
  std::function<bool()> pumpOnce_;
  std::chrono::milliseconds timeout_ = kDefaultTimeout;
  std::int64_t maxBodyBytes_ = kDefaultMaxBodyBytes;
};

}  // namespace news
