#pragma once
#include <string>

#include "core/runtime.h"
#include "settingsui/banner.h"
#include "settingsui/contact_labels.h"

namespace settingsui {

struct CheckBoxContent {
  bool visible = true;
  bool ticked = false;
};

// Everything the settings dialog shows when it opens, decided from the saver's settings.
struct FormContent {
  std::string title;
  ContactLabels contact;
  std::string readme;

  int sizeIndex = -1;  // -1: the list shows no selection
  int sequenceIndex = -1;
  int interval = 0;
  int speed = 0;

  CheckBoxContent caption;
  bool captionMovedUp = false;  // takes the place of the hidden news box
  CheckBoxContent music;
  CheckBoxContent rss;

  bool mouseMove = false;
  bool mousePress = false;
  bool keyboardPress = false;
  bool showCursor = false;
  bool onlyEscKeyExit = false;

  bool creditVisible = true;
  bool optionTabsVisible = true;  // "Options" and "Exit Conditions"
  bool readmeTabVisible = true;
  bool openOnReadme = false;

  BannerPlan banner;
};

// Fills the dialog's content in the order the dialog opens. Side effects on the run's state:
// a caption box that shows turns caption position 0 into 3 (bottom), and the read-me and the
// banner are extracted from the package when it carries them.
FormContent PrepareFormContent(core::Runtime& rt);

// The three event switches only count while neither the cursor nor the Esc-only switch is on.
bool EventExitsEnabled(bool showCursor, bool onlyEscKeyExit);

}  // namespace settingsui
