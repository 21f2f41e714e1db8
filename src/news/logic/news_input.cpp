/*
 * Turns one input message into a decision: whether the news display takes it, and which action
 * follows. The three mouse codes are tested first, because their wParam carries buttons or wheel
 * movement; for other codes wParam is compared with key codes. Nothing is remembered between
 * calls, and carrying out the action is left to the caller.
 */
#include "news/logic/news_input.h"

#include <cctype>

namespace news {
namespace {

constexpr std::uint32_t kMButtonUp = 0x0208;
constexpr std::uint32_t kMouseWheel = 0x020A;
constexpr std::uint32_t kXButtonUp = 0x020C;

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  // Only the text is lowered, so the prefix must be passed in lower case.
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

const char* const kPauseNotice =
    "  Pause scrolling: press spacebar to continue.  [UP key: Previous item;  DOWN: Next item; "
    "LEFT: Previous RSS feed; RIGHT: Next RSS feed]";

NewsInputDecision DecideNewsInput(const NewsMessage& message, bool displayExists) {
  if (!displayExists) return {};
  switch (message.code) {
    case kMButtonUp:
      return {true, NewsAction::RandomFeed};
    case kMouseWheel: {
      // The wheel movement sits in the upper 16 bits, so the signed cast yields its direction:
      // 0x00780000 is positive, 0xFF880000 negative.
      const auto turn = static_cast<std::int32_t>(message.wParam);
      if (turn > 0) return {true, NewsAction::PreviousItem};
      if (turn < 0) return {true, NewsAction::NextItem};
      return {true, NewsAction::None};
    }
    case kXButtonUp:
      // Exactly one extra button with nothing else held.
      if (message.wParam == 0x20000) return {true, NewsAction::NextFeed};
      if (message.wParam == 0x10000) return {true, NewsAction::PreviousFeed};
      // Other button combinations are still taken, but do nothing.
      return {true, NewsAction::None};
    default:
      break;
  }
  switch (message.wParam) {
    case 13: return {true, NewsAction::OpenLink};
    case 32: return {true, NewsAction::TogglePause};
    case 37: return {true, NewsAction::FadePreviousFeed};
    case 38: return {true, NewsAction::PreviousItem};
    case 39: return {true, NewsAction::FadeNextFeed};
    case 40: return {true, NewsAction::NextItem};
    default: return {};
  }
}

bool IsWebAddress(const std::string& link) {
  return StartsWithNoCase(link, "http://") || StartsWithNoCase(link, "https://");
}

}  // namespace news
