/*
 * Runs a blocking GET on Qt's network access manager: Get sends the request, then turns a local
 * event loop until the reply finishes, the deadline timer fires or the body grows past the cap.
 * The signal handlers only note in local flags why they abort, and after the loop those flags and
 * the reply's error code are read in a fixed order to choose the outcome. current_ points at the
 * reply of the newest Get, which is how Disconnect, or a Get entered from within the loop, reaches
 * the older download and ends it.
 */
#include "news/download/feed_download.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace news {
namespace {

bool UsableAddress(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  if (scheme == "file") return !url.toLocalFile().isEmpty();
  return (scheme == "http" || scheme == "https") && !url.host().isEmpty();
}

QNetworkRequest FeedRequest(const QUrl& url) {
  QNetworkRequest request(url);
  request.setRawHeader("Accept", feed_request::kAccept);
  request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray(feed_request::kContentType));
  request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray(FeedDownload::kUserAgent));
  // Follows redirects, but none that would carry the request from https down to http.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
  // One redirect more than this ends the reply with an error, which Get reports as Failed.
  request.setMaximumRedirectsAllowed(feed_request::kMaxRedirects);
  return request;
}

// The status attribute reads as 0 when no answer came, so network errors fall through to Qt's own
// text. A 404 gives "HTTP 404 Not Found"; trimming drops the space left by an empty reason.
QString HttpFailure(QNetworkReply& reply) {
  const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (status >= 400) {
    const QString reason = reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    return QString("HTTP %1 %2").arg(status).arg(reason).trimmed();
  }
  return reply.errorString();
}

}  // namespace

FeedDownload::FeedDownload() : manager_(std::make_unique<QNetworkAccessManager>()) {
  // Connects directly, whatever proxy the application or the system has set.
  manager_->setProxy(QNetworkProxy::NoProxy);
}

FeedDownload::~FeedDownload() { Disconnect(); }

void FeedDownload::SetObserver(Observer observer) { observer_ = std::move(observer); }
void FeedDownload::SetTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }
void FeedDownload::SetMaxBodyBytes(qint64 bytes) { maxBodyBytes_ = bytes; }
bool FeedDownload::Busy() const { return !current_.isNull(); }

void FeedDownload::Disconnect() {
  // abort() makes the reply emit finished, which quits the loop of the Get waiting on it. That Get
  // still deletes the reply itself.
  if (current_) current_->abort();
}

DownloadResult FeedDownload::Get(const QString& address) {
  // Comes before the address check, so even an unusable address ends the older download.
  Disconnect();
  DownloadResult result;
  const QUrl url(address.trimmed(), QUrl::TolerantMode);
  if (!UsableAddress(url)) {
    result.error = address.trimmed().isEmpty() ? QString("no address")
                                               : QString("not a feed address: %1").arg(address);
    return result;
  }
  const auto status = [this](const QString& text) {
    if (observer_.statusChanged) observer_.statusChanged(text);
  };

  QNetworkReply* reply = manager_->get(FeedRequest(url));
  current_ = reply;
  QEventLoop loop;
  QTimer deadline;
  deadline.setSingleShot(true);
  bool timedOut = false, tooBig = false, started = false;
  QByteArray body;

  // This handler and those below capture locals of Get by reference, so they must be cut off
  // before Get returns.
  QObject::connect(&deadline, &QTimer::timeout, reply, [&] {
    timedOut = true;
    reply->abort();
  });
  QObject::connect(reply, &QNetworkReply::socketStartedConnecting, reply,
                   [&] { status(QString("Connecting to %1").arg(url.host())); });
  QObject::connect(reply, &QNetworkReply::requestSent, reply, [&] { status("Request sent"); });
  QObject::connect(reply, &QNetworkReply::redirected, reply,
                   [&](const QUrl& to) { status(QString("Redirected to %1").arg(to.toString())); });
  QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
    // The first data marks the start of the transfer, and transferEnded is later reported only if
    // this was reached. An announced size above the cap aborts before any of the body is taken.
    if (!started) {
      started = true;
      const qint64 expected = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
      status("Receiving");
      if (observer_.transferStarted) observer_.transferStarted(expected > 0 ? expected : 0);
      if (expected > maxBodyBytes_) {
        tooBig = true;
        reply->abort();
        return;
      }
    }
    body += reply->readAll();
    // The running total is checked as well, because the announced size may be missing or differ
    // from what arrives. A body of exactly maxBodyBytes_ still passes.
    if (body.size() > maxBodyBytes_) {
      tooBig = true;
      reply->abort();
      return;
    }
    if (observer_.progress) observer_.progress(body.size());
  });
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // A newer download started from this loop may outlast this one's time-out.
  QObject::connect(reply, &QNetworkReply::finished, &deadline, &QTimer::stop);

  deadline.start(timeout_);
  // A quit() sent before exec() has no effect, so entering the loop with a finished reply would
  // wait for a signal that has already gone.
  if (!reply->isFinished()) loop.exec();
  deadline.stop();
  // The loop also returns at once while the application is ending; the download ends with it.
  const bool cutShort = !reply->isFinished();
  // cutShort is taken before this abort, since afterwards the reply counts as finished.
  if (cutShort) reply->abort();
  QObject::disconnect(reply, nullptr, nullptr, nullptr);

  if (started && observer_.transferEnded) observer_.transferEnded();
  result.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  // Both own aborts also leave OperationCanceledError on the reply, so the flags must be tested
  // before the error code; otherwise a time-out would be reported as Aborted.
  if (tooBig) {
    result.error = QString("the feed is larger than %1 bytes").arg(maxBodyBytes_);
  } else if (timedOut) {
    result.error = QString("no complete answer within %1 s").arg(timeout_.count() / 1000.0);
  } else if (cutShort) {
    result.outcome = DownloadResult::Outcome::Aborted;
    result.error = "the program is ending";
  } else if (reply->error() == QNetworkReply::OperationCanceledError) {
    result.outcome = DownloadResult::Outcome::Aborted;
    result.error = "aborted by a newer download";
  } else if (reply->error() != QNetworkReply::NoError) {
    result.error = HttpFailure(*reply);
  } else {
    // Takes what arrived after the last readyRead was handled.
    body += reply->readAll();
    result.body = std::move(body);
    result.outcome = DownloadResult::Outcome::Ok;
  }
  // An aborted download fails quietly: the status line belongs to the newer one by now.
  if (result.outcome == DownloadResult::Outcome::Ok) status("Done");
  if (result.outcome == DownloadResult::Outcome::Failed) status(QString("Failed: %1").arg(result.error));
  // If a nested Get sent a request of its own, current_ no longer points at this reply and is left
  // alone.
  if (current_ == reply) current_ = nullptr;
  delete reply;
  return result;
}

}  // namespace news
