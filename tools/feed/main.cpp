// orvane-feed FILE|URL: fetches (for an address) and parses one feed the way the news ticker
// does, and prints the feed model as one JSON object. Exit 0 on success; 1 with the parser's
// or the download's message on standard error.
#include <iostream>
#include <string>
#include <vector>

#include "feed_fetch.h"
#include "feed_json.h"
#include "news/feeds/feed_parser.h"
#include "platform/file_io.h"
#include "platform/process_paths.h"

namespace {

bool IsAddress(const std::string& argument) { return argument.find("://") != std::string::npos; }

bool ReadFile(const std::string& path, std::string& content, std::string& error) {
  platform::FileRead file = platform::ReadWholeFile(path);
  if (file.status != platform::FileRead::Status::Read) {
    error = "cannot read the file";
    return false;
  }
  content = std::move(file.text);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments = platform::CommandLineArguments(argc, argv);
  if (arguments.size() != 2) {
    std::cerr << "usage: orvane-feed FILE|URL\n";
    return 2;
  }
  const std::string& source = arguments[1];
  std::string content, error;
  const bool read = IsAddress(source) ? FetchFeed(argc, argv, source, content, error)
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
