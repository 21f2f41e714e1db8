/*
 * Get hands an http download to a detached worker thread running Fetch, while the calling thread
 * goes on dispatching messages and passes the worker's queued events to the observer. The two
 * sides meet only in a shared Transfer, which the worker co-owns, so Get can return on a time-out
 * or abort without waiting for it. In that Transfer `aborted` tells the waiting Get to give up,
 * and `abandoned` tells the worker to stop reading. File addresses are read directly on the
 * calling thread.
 */
#include "news/download/win32/feed_download.h"

#include <windows.h>

#include <sstream>
#include <thread>

#include "news/download/win32/feed_address.h"
#include "news/download/win32/http_fetch.h"
#include "news/download/win32/transfer.h"
#include "platform/file_io.h"

namespace news {
namespace {

using Clock = std::chrono::steady_clock;

// Streaming the number gives "60" for 60000 ms and "1.5" for 1500 ms, where std::to_string would
// add trailing zeros.
std::string Seconds(std::chrono::milliseconds time) {
  std::ostringstream text;
  text << time.count() / 1000.0;
  return text.str();
}

}  // namespace

FeedDownload::FeedDownload() : session_(std::make_shared<Session>()) {}

FeedDownload::~FeedDownload() { Disconnect(); }

void FeedDownload::SetObserver(Observer observer) { observer_ = std::move(observer); }
void FeedDownload::SetMessagePump(std::function<bool()> pumpOnce) { pumpOnce_ = std::move(pumpOnce); }
void FeedDownload::SetTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }
void FeedDownload::SetMaxBodyBytes(std::int64_t bytes) { maxBodyBytes_ = bytes; }
bool FeedDownload::Busy() const { return current_ != nullptr; }

// Only signals and returns at once: the waiting Get sees `aborted` when control comes back to its
// loop, and the event ends a wait in progress.
void FeedDownload::Disconnect() {
  if (!current_) return;
  current_->aborted = true;
  current_->abandoned = true;
  SetEvent(current_->wake);
}

DownloadResult FeedDownload::Get(const std::string& address) {
  Disconnect();
  DownloadResult result;
  const std::string url = Trimmed(address);
  const std::string scheme = LowerAscii(url.substr(0, url.find("://")));
  const auto status = [this](const std::string& text) {
    if (observer_.statusChanged) observer_.statusChanged(text);
  };
  const auto finishStatus = [&] {
    if (result.outcome == DownloadResult::Outcome::Ok) status("Done");
    if (result.outcome == DownloadResult::Outcome::Failed) status("Failed: " + result.error);
  };
  if (url.empty() || url.find("://") == std::string::npos ||
      (scheme != "http" && scheme != "https" && scheme != "file")) {
    result.error = url.empty() ? "no address" : "not a feed address: " + address;
    return result;
  }

  // No worker and no transfer events here; the observer hears only the closing status text.
  if (scheme == "file") {
    platform::FileRead file = platform::ReadWholeFile(FilePath(url));
    if (file.status != platform::FileRead::Status::Read) {
      result.error = "cannot read the file " + FilePath(url);
    } else if (static_cast<std::int64_t>(file.text.size()) > maxBodyBytes_) {
      result.error = "the feed is larger than " + std::to_string(maxBodyBytes_) + " bytes";
    } else {
      result.body = std::move(file.text);
      result.outcome = DownloadResult::Outcome::Ok;
    }
    finishStatus();
    return result;
  }

  // The parts are not kept: this check only spares a thread for a bad address, and Fetch splits
  // the address again for each hop.
  if (!CrackedAddress(url) || !session_->handle.get()) {
    result.error = "not a feed address: " + address;
    return result;
  }
  auto transfer = std::make_shared<Transfer>();
  transfer->session = session_;
  transfer->timeout = timeout_;
  transfer->maxBodyBytes = maxBodyBytes_;
  current_ = transfer;
  std::thread(Fetch, transfer, url).detach();

  // One deadline covers the whole download, redirects included, unlike the WinHTTP time-outs,
  // which limit single steps.
  const auto deadline = Clock::now() + timeout_;
  bool started = false, timedOut = false, quitting = false, quitPosted = false;
  WPARAM quitCode = 0;
  const auto deliver = [&] {
    std::deque<Event> events;
    {
      // The queue is swapped out under the lock and the observer called without it, so a slow
      // callback does not hold up the worker.
      const std::lock_guard guard(transfer->lock);
      events.swap(transfer->events);
    }
    for (const Event& event : events) {
      if (event.kind == Event::Kind::Status) status(event.text);
      if (event.kind == Event::Kind::Started) {
        started = true;
        if (observer_.transferStarted) observer_.transferStarted(event.bytes);
      }
      if (event.kind == Event::Kind::Progress && observer_.progress) observer_.progress(event.bytes);
    }
  };
  const auto finished = [&] {
    const std::lock_guard guard(transfer->lock);
    return transfer->finished;
  };

  while (!finished() && !transfer->aborted) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      timedOut = true;
      break;
    }
    // The caller's pump replaces the wait and dispatch below. When it reports the end, the quit
    // stays with the caller's loop, so quitPosted keeps it from being posted a second time.
    if (pumpOnce_) {
      const bool goesOn = pumpOnce_();
      deliver();
      if (!goesOn) {
        quitting = true;
        quitPosted = true;
        break;
      }
      continue;
    }
    // Wakes for the worker's event, for a message or when the time is up. MWMO_INPUTAVAILABLE
    // makes it return also for input that was already seen but is still queued.
    MsgWaitForMultipleObjectsEx(1, &transfer->wake, static_cast<DWORD>(left.count()), QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
    deliver();
    MSG message;
    // A dispatched message may enter Get again, which marks this transfer aborted; the rest of the
    // queue is then left alone.
    while (!quitting && !transfer->aborted && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        quitting = true;
        quitCode = message.wParam;
        break;
      }
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    if (quitting) break;
  }
  // After a time-out or quit the worker may still be reading; this makes it leave its loop.
  transfer->abandoned = true;
  // Events posted just before the worker finished may still be queued.
  deliver();

  if (started && observer_.transferEnded) observer_.transferEnded();
  {
    const std::lock_guard guard(transfer->lock);
    result.httpStatus = transfer->httpStatus;
    // The reasons for giving up come before the worker's own result, which may be incomplete or
    // may have arrived after the deadline. The body is taken only when none of them applies and
    // the error is empty.
    if (transfer->aborted) {
      result.outcome = DownloadResult::Outcome::Aborted;
      result.error = "aborted by a newer download";
    } else if (quitting) {
      result.outcome = DownloadResult::Outcome::Aborted;
      result.error = "the program is ending";
    } else if (timedOut) {
      result.error = "no complete answer within " + Seconds(timeout_) + " s";
    } else if (!transfer->error.empty()) {
      result.error = transfer->error;
    } else {
      result.body = std::move(transfer->body);
      result.outcome = DownloadResult::Outcome::Ok;
    }
  }
  // The loop that dispatches this thread's messages must see the quit too.
  if (quitting && !quitPosted) PostQuitMessage(static_cast<int>(quitCode));
  // Says nothing for an Aborted result.
  finishStatus();
  if (current_ == transfer) current_ = nullptr;
  return result;
}

}  // namespace news
