#pragma once
#include <functional>
#include <memory>

#include "core/runtime.h"
#include "news/feeds/feed_choice.h"
#include "news/status_line.h"

namespace news {

// What the ticker and the program's news calls share for one run.
struct TickerContext {
  explicit TickerContext(core::Runtime& runtime) : rt(runtime) {}

  core::Runtime& rt;
  bool NewsStopped = false;
  bool NewsPaused = false;
  std::shared_ptr<StatusLine> statusLine;  // none before the first StartNews
  RandomSource random;                     // the process-wide generator
  // Turns the show's loop once while a feed downloads (see FeedDownload::SetMessagePump).
  std::function<bool()> pumpOnce;
};

}  // namespace news
