#pragma once

// The ticker's one-second step, decided without a window: what the timer does next.
namespace news {

// The timer's own state, changed by each step.
struct TickerClock {
  bool firstStepDone = false;  // the timer's tag
  int intervalMs = 2000;
  int SecondsOnItem = 0;
};

// What the step sees of the ticker.
struct TickerView {
  bool Loading = false;
  bool NewsPaused = false;
  int ItemIndex = 0;
  int itemCount = 0;
  int feedCount = 0;
  int BlogInterval = 12;
};

enum class TimerAction {
  None,       // nothing to do this second
  FirstFeed,  // load the first feed after a reset
  NextItem,   // fade the panel out and show the item after the current one
  NextFeed,   // fade the ticker out and load the next feed
};

TimerAction Timer1Step(TickerClock& clock, const TickerView& view);

}  // namespace news
