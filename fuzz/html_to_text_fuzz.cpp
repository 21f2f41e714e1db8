// libFuzzer target: any bytes as an item title. The plain text never holds a "<" or ">", and
// the list line of a title never has more characters than the width allows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "news/feeds/html_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view html(reinterpret_cast<const char*>(data), size);
  const std::string text = news::HtmlToText(html);
  if (text.find_first_of("<>") != std::string::npos) std::abort();
  if (text.size() > html.size()) std::abort();
  const std::string line = news::ItemTitleText(html, news::kDesignTextWidth);
  std::size_t characters = 0;
  for (const char c : line)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
  if (characters > 68) std::abort();
  return 0;
}
