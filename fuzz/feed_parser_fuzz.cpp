// libFuzzer target: any bytes as a feed document. The parser must neither crash nor leak, and
// a failed parse must leave the model it was given as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "news/feeds/feed_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  news::FeedModel model;
  model.title = "before";
  model.items.push_back({"item", "", "", std::nullopt});
  std::string error;
  const std::string_view document(reinterpret_cast<const char*>(data), size);
  if (!news::ParseFeed(document, model, error)) {
    if (error.empty()) std::abort();
    if (model.title != "before") std::abort();
  }
  return 0;
}
