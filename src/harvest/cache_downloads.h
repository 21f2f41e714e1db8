#pragma once
#include <QByteArray>
#include <QObject>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "harvest/url_cache.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace platform {
class AtomicFileWriter;
}

namespace harvest {

// Fills the URL cache: downloads picture addresses one after another (a few at a time), with
// the page as referrer, into a temporary name that becomes the cached file only when the whole
// picture has arrived. Responses that are no picture, failed ones and ones larger than
// kMaxBytes leave nothing behind.
class CacheDownloads : public QObject {
 public:
  // One download may write at most this much: a picture of several hundred megabytes is not
  // something a slideshow can use, and it must not fill the disk.
  static constexpr qint64 kMaxBytes = 64LL * 1024 * 1024;
  static constexpr int kParallel = 4;

  CacheDownloads(UrlCache& cache, QObject* parent);
  ~CacheDownloads() override;

  // Queues the address unless it is cached, queued, under way, or failed before in this run.
  void Fetch(const std::string& url, const std::string& referrer);
  void SetUserAgent(const QByteArray& agent) { userAgent_ = agent; }

  // After every download, stored or not.
  std::function<void(const std::string& url, bool stored)> Finished;

 private:
  struct Job {
    std::string url;
    std::string head;  // the first bytes, until the format is known
    std::string path;
    std::unique_ptr<platform::AtomicFileWriter> writer;
    qint64 bytes = 0;
    bool failed = false;
  };
  void StartMore();
  void OnReadyRead(QNetworkReply* reply);
  void OnFinished(QNetworkReply* reply);
  bool Take(Job& job, const char* data, qint64 size);

  UrlCache& cache_;
  QNetworkAccessManager* network_;
  QByteArray userAgent_;
  std::deque<std::pair<std::string, std::string>> waiting_;  // address, referrer
  std::set<std::string> known_;                               // waiting, running or failed
  std::map<QNetworkReply*, Job> running_;
};

}  // namespace harvest
