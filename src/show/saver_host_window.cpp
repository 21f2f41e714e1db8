/*
 * Reads a window id from the argument pair or the environment value; the first flag followed by a
 * value settles it, even if that value is unreadable.
 */
#include "show/saver_host_window.h"

#include <charconv>

namespace show {
namespace {

unsigned long ParseWindowId(const std::string& text) {
  std::string_view digits = text;
  int base = 10;
  if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    digits.remove_prefix(2);
    base = 16;
  }
  unsigned long id = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), id, base);
  // The whole text must be a number: "0x1F" gives 31, while "12ab" or an overflowing value gives
  // 0.
  return ec == std::errc() && end == digits.data() + digits.size() ? id : 0;
}

}  // namespace

unsigned long SaverHostWindow(const std::vector<std::string>& args, const char* environmentValue) {
  for (std::size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == "-window-id" || args[i] == "--window-id") return ParseWindowId(args[i + 1]);
  return environmentValue ? ParseWindowId(environmentValue) : 0;
}

}  // namespace show
