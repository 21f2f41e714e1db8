#include "news/logic/ticker_timer.h"

namespace news {

TimerAction Timer1Step(TickerClock& clock, const TickerView& view) {
  if (view.Loading) return TimerAction::None;
  if (view.NewsPaused) {
    // Held at the interval, so the first step after the pause moves on at once.
    clock.SecondsOnItem = view.BlogInterval;
    return TimerAction::None;
  }
  if (!clock.firstStepDone) {
    clock.firstStepDone = true;
    clock.intervalMs = 1000;
    return view.feedCount > 0 ? TimerAction::FirstFeed : TimerAction::None;
  }
  clock.SecondsOnItem += 1;
  bool endOfFeed = false;
  if (view.itemCount > 0 && clock.SecondsOnItem >= view.BlogInterval && view.feedCount > 0) {
    clock.SecondsOnItem = 0;
    if (view.ItemIndex < view.itemCount - 1) return TimerAction::NextItem;
    endOfFeed = true;
  }
  // A feed without items is left after three seconds.
  if (!endOfFeed && !(view.feedCount > 0 && view.itemCount == 0 && clock.SecondsOnItem > 2))
    return TimerAction::None;
  clock.SecondsOnItem = 0;
  return TimerAction::NextFeed;
}

}  // namespace news
