#pragma once
#include <windows.h>
#include <winhttp.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "news/download/win32/feed_download.h"
#include "platform/win32/wide_text.h"

namespace news {

// A WinHTTP handle, closed with its owner.
class InternetHandle {
 public:
  explicit InternetHandle(HINTERNET handle = nullptr) : handle_(handle) {}
  ~InternetHandle() {
    if (handle_) WinHttpCloseHandle(handle_);
  }
  InternetHandle(const InternetHandle&) = delete;
  InternetHandle& operator=(const InternetHandle&) = delete;
  HINTERNET get() const { return handle_; }

 private:
  HINTERNET handle_;
};

// What the worker reports for the status line, in order.
struct Event {
  enum class Kind { Status, Started, Progress } kind;
  std::string text;
  std::int64_t bytes = 0;
};

// One WinHTTP session: its cookies last as long as the FeedDownload (and the workers it started).
struct FeedDownload::Session {
  InternetHandle handle{WinHttpOpen(platform::Wide(feed_request::kUserAgent).c_str(),
                            WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME,
                            WINHTTP_NO_PROXY_BYPASS, 0)};
};

// One download. Its worker thread alone opens, uses and closes the request's WinHTTP handles;
// the caller's thread only reads what the worker reports here. A download the caller gives up
// (time-out, a newer download, the program ending) is abandoned: the worker stops at its next
// step, and at the latest when its own time-outs, set to the download's, run out.
struct FeedDownload::Transfer {
  std::shared_ptr<Session> session;
  std::chrono::milliseconds timeout{};
  std::int64_t maxBodyBytes = 0;
  std::atomic<bool> abandoned{false};
  bool aborted = false;  // by a newer download or Disconnect (caller's thread only)

  std::mutex lock;
  HANDLE wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  std::deque<Event> events;
  bool finished = false;
  bool tooBig = false;
  int httpStatus = 0;
  std::string body;
  std::string error;

  ~Transfer() { CloseHandle(wake); }

  void Post(Event event) {
    {
      const std::lock_guard guard(lock);
      events.push_back(std::move(event));
    }
    SetEvent(wake);
  }
  void Finish(std::string failure) {
    {
      const std::lock_guard guard(lock);
      error = std::move(failure);
      finished = true;
    }
    SetEvent(wake);
  }
};

}  // namespace news
