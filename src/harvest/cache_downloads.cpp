/*
 * Downloads pictures into the URL cache with a bounded number of requests at once. Fetch queues an
 * address, StartMore moves queued ones into free slots, and OnFinished frees a slot and calls
 * StartMore again. Arriving bytes pass through Take, which holds them in memory until the format
 * is known and only then opens a file. A job's failed flag is set before its reply is aborted,
 * because abort emits finished at once and OnFinished then removes the job.
 */
#include "harvest/cache_downloads.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <filesystem>

#include "harvest/harvest_rules.h"
#include "platform/file_io.h"

namespace harvest {
namespace {

// Enough to tell every picture format we know by its first bytes.
constexpr std::size_t kHeadBytes = 16;

}  // namespace

CacheDownloads::CacheDownloads(UrlCache& cache, QObject* parent)
    : QObject(parent), cache_(cache), network_(new QNetworkAccessManager(this)) {}

CacheDownloads::~CacheDownloads() {
  for (auto& [reply, job] : running_) {
    // Disconnected first, since abort would otherwise call OnFinished, which erases from running_
    // during this loop and starts new downloads.
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
  }
}

void CacheDownloads::Fetch(const std::string& url, const std::string& referrer) {
  // The address enters known_ only when it is not cached; a failed insert means it is waiting,
  // running or failed earlier.
  if (!cache_.FileOf(url).empty() || !known_.insert(url).second) return;
  waiting_.emplace_back(url, referrer);
  StartMore();
}

void CacheDownloads::StartMore() {
  while (static_cast<int>(running_.size()) < kParallel && !waiting_.empty()) {
    auto [url, referrer] = waiting_.front();
    waiting_.pop_front();
    QNetworkRequest request(QUrl(QString::fromStdString(url)));
    if (!referrer.empty()) request.setRawHeader("Referer", QByteArray::fromStdString(referrer));
    if (!userAgent_.isEmpty()) request.setHeader(QNetworkRequest::UserAgentHeader, userAgent_);
    request.setTransferTimeout(30000);  // a server that stops sending does not hold a slot
    QNetworkReply* reply = network_->get(request);
    running_[reply].url = url;
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { OnReadyRead(reply); });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { OnFinished(reply); });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
      const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
      // Turns away an oversized response before its body is read. A server may send no length, so
      // Take counts the real bytes as well.
      if (length.isValid() && length.toLongLong() > kMaxBytes) {
        running_[reply].failed = true;
        reply->abort();
      }
    });
  }
}

// Returns false when the job must be given up: too many bytes, no known picture format, or a
// failed write. Exactly kMaxBytes is still accepted.
bool CacheDownloads::Take(Job& job, const char* data, qint64 size) {
  job.bytes += size;
  if (job.bytes > kMaxBytes) return false;
  if (!job.writer) {
    job.head.append(data, static_cast<std::size_t>(size));
    if (job.head.size() < kHeadBytes) return true;
    const std::string extension = PictureExtensionOf(job.head);
    if (extension.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(cache_.Folder(), ec);
    job.path = cache_.PathFor(job.url, extension);
    job.writer = std::make_unique<platform::AtomicFileWriter>(job.path, platform::FileReaders::OwnerOnly);
    // The head holds everything received so far, not just kHeadBytes: chunks of 10 and 1400 bytes
    // are written here as 1410. It is left empty, so OnFinished does not take the job for a very
    // short picture.
    const std::string head = std::move(job.head);
    job.head.clear();
    return job.writer->Write(head.data(), head.size());
  }
  return job.writer->Write(data, static_cast<std::size_t>(size));
}

void CacheDownloads::OnReadyRead(QNetworkReply* reply) {
  auto it = running_.find(reply);
  if (it == running_.end() || it->second.failed) return;
  const QByteArray chunk = reply->readAll();
  if (!Take(it->second, chunk.constData(), chunk.size())) {
    it->second.failed = true;
    reply->abort();
  }
}

void CacheDownloads::OnFinished(QNetworkReply* reply) {
  auto it = running_.find(reply);
  if (it == running_.end()) return;
  // The job leaves running_ before anything else happens, so its slot is free for StartMore and
  // for a Fetch made from the Finished callback.
  Job job = std::move(it->second);
  running_.erase(it);
  reply->deleteLater();
  if (!job.failed && reply->error() == QNetworkReply::NoError) {
    // Picks up bytes that no readyRead has delivered; an empty rest passes through Take
    // harmlessly.
    const QByteArray rest = reply->readAll();
    job.failed = !Take(job, rest.constData(), rest.size());
  } else {
    job.failed = true;
  }
  bool stored = false;
  if (!job.failed) {
    // A picture shorter than the format check: decide on what there is.
    if (!job.writer && !job.head.empty()) {
      const std::string extension = PictureExtensionOf(job.head);
      if (!extension.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(cache_.Folder(), ec);
        job.path = cache_.PathFor(job.url, extension);
        job.writer = std::make_unique<platform::AtomicFileWriter>(job.path, platform::FileReaders::OwnerOnly);
        job.writer->Write(job.head.data(), job.head.size());
      }
    }
    // Commit comes before Record, so the index gets the address only once the file has its final
    // name.
    stored = job.writer && job.writer->Commit() && cache_.Record(job.url, job.path);
  }
  job.writer.reset();  // an uncommitted temp file goes with it
  // A failed address stays known, so the page's later harvests do not ask for it again.
  if (stored) known_.erase(job.url);
  StartMore();
  // Called last, when the queue and the slots are settled. A stored address is gone from known_,
  // but Fetch still skips it because the cache now has it.
  if (Finished) Finished(job.url, stored);
}

}  // namespace harvest
