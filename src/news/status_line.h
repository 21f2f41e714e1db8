#pragma once
#include <string>

namespace news {

// The show's bottom panel as the news display uses it. The panel's mode (the show's status
// line, the harvest notice) belongs to the show; the news writes its download and pause
// messages into the panel and, once a download starts, switches the show's own texts off.
class StatusLine {
 public:
  virtual ~StatusLine() = default;
  // Replaces the text; whether the panel is seen stays as it was.
  virtual void SetText(const std::string& text) = 0;
  // Shows the panel over the show, or hides it.
  virtual void SetShown(bool shown) = 0;
  // The panel carries news now: the show's status line stays off until it is switched on again.
  virtual void SwitchShowTextsOff() = 0;
};

}  // namespace news
