/*
 * Downloads one feed through Qt and converts its text to standard strings.
 */
#include "feed_fetch.h"

#include <QCoreApplication>

#include "news/download/feed_download.h"

bool FetchFeed(int argc, char** argv, const std::string& address, std::string& content,
               std::string& error) {
  // Qt's event loops need an application object, so it is built before the downloader and outlives
  // it.
  QCoreApplication app(argc, argv);
  news::FeedDownload download;
  const auto result = download.Get(QString::fromStdString(address));
  if (result.outcome != news::DownloadResult::Outcome::Ok) {
    error = result.error.toStdString();
    return false;
  }
  content = result.body.toStdString();
  return true;
}
