#pragma once
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include "core/runtime.h"
#include "news/panel_placement.h"

// What the ticker, the item panel and the program's news calls share for one run.
namespace news {

// The show's bottom panel: its text and the tag that tells the show what it carries.
struct StatusLine {
  QPointer<QLabel> panel;
  int* tag = nullptr;
};

struct NewsContext {
  explicit NewsContext(core::Runtime& runtime) : rt(runtime) {}

  core::Runtime& rt;
  bool NewsStopped = false;
  bool NewsPaused = false;
  PanelMemory panel;
  QPointer<QWidget> fullscreenWindow;
  StatusLine statusLine;
  // R(k) for the panel's placement and the random feeds: the process-wide generator.
  RandomSource random;
};

}  // namespace news
