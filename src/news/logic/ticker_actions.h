#pragma once
#include "news/feeds/feed_choice.h"
#include "news/logic/news_input.h"

namespace news {

// What a news action does to the ticker, the same on every window system: which feed it loads
// and which item it shows. Ticker is either system's ticker window (LoadFeed, FeedIndex,
// PreviousNewsItem, NextNewsItem, FadeTicker). Returns false for the actions that belong to the
// display around it (OpenLink, TogglePause), which it leaves to the caller.
template <class Ticker>
bool ApplyTickerAction(NewsAction action, Ticker& ticker, int feedCount, const RandomSource& random) {
  switch (action) {
    case NewsAction::None:
      return true;
    case NewsAction::RandomFeed:
      if (feedCount > 0) ticker.LoadFeed(RandomFeedIndex(feedCount, random));
      return true;
    case NewsAction::PreviousItem:
      ticker.PreviousNewsItem();
      return true;
    case NewsAction::NextItem:
      ticker.NextNewsItem();
      return true;
    case NewsAction::PreviousFeed:
      ticker.LoadFeed(ticker.FeedIndex - 1);
      return true;
    case NewsAction::NextFeed:
      ticker.LoadFeed(ticker.FeedIndex + 1);
      return true;
    // The feed is counted from once the ticker has faded: a second key meanwhile goes one further.
    case NewsAction::FadePreviousFeed:
      ticker.FadeTicker(true, [&ticker] { ticker.LoadFeed(ticker.FeedIndex - 1); });
      return true;
    case NewsAction::FadeNextFeed:
      ticker.FadeTicker(true, [&ticker] { ticker.LoadFeed(ticker.FeedIndex + 1); });
      return true;
    case NewsAction::OpenLink:
    case NewsAction::TogglePause:
      return false;
  }
  return false;
}

}  // namespace news
