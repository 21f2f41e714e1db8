/*
 * Downloads one feed in a single call and moves the body out; the command line is not needed here.
 */
#include "feed_fetch.h"

#include "news/download/win32/feed_download.h"

bool FetchFeed(int, char**, const std::string& address, std::string& content, std::string& error) {
  news::FeedDownload download;
  auto result = download.Get(address);
  if (result.outcome != news::DownloadResult::Outcome::Ok) {
    error = result.error;
    return false;
  }
  content = std::move(result.body);
  return true;
}
