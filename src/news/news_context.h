#pragma once
#include <QPointer>
#include <QWidget>

#include <memory>

#include "core/runtime.h"
#include "news/logic/panel_placement.h"
#include "news/status_line.h"

// What the ticker, the item panel and the program's news calls share for one run.
namespace news {

struct NewsContext {
  explicit NewsContext(core::Runtime& runtime) : rt(runtime) {}

  core::Runtime& rt;
  bool NewsStopped = false;
  bool NewsPaused = false;
  PanelMemory panel;
  QPointer<QWidget> fullscreenWindow;
  std::shared_ptr<StatusLine> statusLine;  // none before the first StartNews
  // R(k) for the panel's placement and the random feeds: the process-wide generator.
  RandomSource random;
};

}  // namespace news
