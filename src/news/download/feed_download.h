#pragma once
#include <QByteArray>
#include <QPointer>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

#include "news/download/feed_request.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace news {

struct DownloadResult {
  enum class Outcome {
    Ok,       // body holds the whole document
    Failed,   // error says why (HTTP status, network error, time-out, size cap)
    Aborted,  // a newer download (or Disconnect) ended this one: fail quietly
  };
  Outcome outcome = Outcome::Failed;
  QByteArray body;
  QString error;
  int httpStatus = 0;  // of the final response, 0 when none came
};

// Fetches feeds over HTTP (and file:// addresses) the way the ticker needs it: a GET that
// blocks its caller while a local event loop keeps timers, painting and input going. One
// object keeps one cookie jar, so cookies set by a feed's server last for the run.
// Redirects are followed (never from https to http). A download that sees no end within the
// time-out (60 s unless set) or whose body passes the size cap (16 MB unless set) fails, so a
// server that accepts and never answers cannot leave the news dark for the rest of the run.
//
// Get may be entered again from the event loop it runs (navigation input during a download):
// the newer call ends the older download first, and the older Get then returns Aborted once
// the newer one has returned.
class FeedDownload {
 public:
  static constexpr std::chrono::milliseconds kDefaultTimeout = feed_request::kDefaultTimeout;
  static constexpr qint64 kDefaultMaxBodyBytes = feed_request::kDefaultMaxBodyBytes;
  static constexpr const char* kUserAgent = feed_request::kUserAgent;

  // What the status line shows while a download runs. Every member may stay empty.
  struct Observer {
    std::function<void(const QString& statusText)> statusChanged;
    // The response has started; the size the server announced, 0 when it did not say.
    std::function<void(qint64 expectedBytes)> transferStarted;
    std::function<void(qint64 receivedBytes)> progress;
    std::function<void()> transferEnded;
  };

  FeedDownload();
  ~FeedDownload();
  FeedDownload(const FeedDownload&) = delete;
  FeedDownload& operator=(const FeedDownload&) = delete;

  void SetObserver(Observer observer);
  void SetTimeout(std::chrono::milliseconds timeout);
  void SetMaxBodyBytes(qint64 bytes);

  // Needs a QCoreApplication. An empty or unusable URL fails at once.
  DownloadResult Get(const QString& url);

  // Ends the download under way, if any; its Get returns Aborted.
  void Disconnect();
  bool Busy() const;

 private:
  std::unique_ptr<QNetworkAccessManager> manager_;
  QPointer<QNetworkReply> current_;
  Observer observer_;
  std::chrono::milliseconds timeout_ = kDefaultTimeout;
  qint64 maxBodyBytes_ = kDefaultMaxBodyBytes;
};

}  // namespace news
