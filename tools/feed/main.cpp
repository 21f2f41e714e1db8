// orvane-feed FILE|URL: fetches (for an address) and parses one feed the way the news ticker
// does, and prints the feed model as one JSON object. Exit 0 on success; 1 with the parser's
// or the download's message on standard error.
#include <QCoreApplication>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "feed_json.h"
#include "news/download/feed_download.h"
#include "news/feeds/feed_parser.h"

namespace {

bool IsAddress(const std::string& argument) { return argument.find("://") != std::string::npos; }

bool ReadFile(const std::string& path, std::string& content, std::string& error) {
  std::error_code ignored;
  std::ifstream file(path, std::ios::binary);
  if (std::filesystem::is_regular_file(path, ignored) && file)
    content.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (!std::filesystem::is_regular_file(path, ignored) || !file || file.bad()) {
    error = "cannot read the file";
    return false;
  }
  return true;
}

bool Download(int argc, char** argv, const std::string& address, std::string& content,
              std::string& error) {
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: orvane-feed FILE|URL\n";
    return 2;
  }
  const std::string source = argv[1];
  std::string content, error;
  const bool read = IsAddress(source) ? Download(argc, argv, source, content, error)
                                      : ReadFile(source, content, error);
  news::FeedModel model;
  if (!read || !news::ParseFeed(content, model, error)) {
    std::cerr << "orvane-feed: " << source << ": " << error << "\n";
    return 1;
  }
  std::cout << FeedJson(model).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
            << "\n";
  return 0;
}
