#pragma once
#include <cstdint>
#include <string>

// The news keys and mouse buttons: which input the news display takes and what it does.
namespace news {

// An input message as the show's filter passes it on (code, wParam, lParam).
struct NewsMessage {
  std::uint32_t code = 0;
  std::uint32_t wParam = 0;
  std::int32_t lParam = 0;
};

enum class NewsAction {
  None,
  RandomFeed,
  PreviousItem,
  NextItem,
  PreviousFeed,         // no fade first (extra button)
  NextFeed,             // no fade first (extra button)
  FadePreviousFeed,     // fade the ticker out, then the previous feed (Left)
  FadeNextFeed,         // fade the ticker out, then the next feed (Right)
  OpenLink,             // open the current item's link when it is a web address
  TogglePause,
};

struct NewsInputDecision {
  bool handled = false;
  NewsAction action = NewsAction::None;
};

// `displayExists`: both the ticker and the item panel exist; nothing is taken before that.
NewsInputDecision DecideNewsInput(const NewsMessage& message, bool displayExists);

// http or https in any letter case, followed by "://".
bool IsWebAddress(const std::string& link);

// The status line text while the news is paused.
extern const char* const kPauseNotice;

}  // namespace news
