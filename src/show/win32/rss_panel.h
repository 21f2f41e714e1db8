#pragma once
#include <string>

#include "show/win32/native_window.h"

namespace show {

// The bottom panel of the show: 21 pixels high, black, its text left-justified in aqua 11-pixel
// "MS Sans Serif". Hidden until it has something to say.
class RssPanel : public NativeWindow {
 public:
  explicit RssPanel(HWND parent);
  ~RssPanel() override;
  void SetText(const std::string& text);
  const std::string& Text() const { return text_; }
  // Along the bottom of the parent's client area, above its other children.
  void Place();

  static constexpr int kHeight = 21;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  std::string text_;
  HFONT font_;
};

}  // namespace show
