#pragma once
#include <memory>
#include <string>

#include "core/runtime.h"
#include "gfx/bitmap.h"
#include "show/slideshow.h"
#include "show/win32/message_loop.h"
#include "show/win32/native_window.h"

namespace show {

// Whether the preview shows one fixed picture: Build_UseStaticPreview is on and
// Build_StaticImage resolves (the entry is rewritten to the path found).
bool StaticPreviewApplies(core::Runtime& rt);

// What both preview windows share: inside HostWindow as a child covering its client area, or
// an ordinary window of the designed size without a host. A preview whose host window goes
// away ends the loop.
class PreviewWindowBase : public NativeWindow {
 public:
  PreviewWindowBase(core::Runtime& rt, int designedWidth, int designedHeight, const wchar_t* caption);
  ~PreviewWindowBase() override;
  // Shows the window; false when the host does not exist (nothing to show in).
  bool ShowInHost();

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  core::Runtime& rt_;

 private:
  HWND Host() const;
};

// The live preview: a slideshow runner in preview mode. It has no bottom panel.
class TPreviewForm : public PreviewWindowBase, public ShowWindow {
 public:
  TPreviewForm(core::Runtime& rt, std::shared_ptr<Win32MessageLoop> loop);
  bool FormShow();

  bool Visible() const override { return NativeWindow::Visible(); }
  void ShowPanel(const std::string&) override {}
  void HidePanel() override {}
  void ShowMessage(const std::string& text) override;

  Slideshow Slides;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  std::shared_ptr<Win32MessageLoop> loop_;
};

// The fixed preview picture, stretched into Image1's box.
class TCommercePreviewForm : public PreviewWindowBase {
 public:
  explicit TCommercePreviewForm(core::Runtime& rt);
  bool FormShow();

  static constexpr RECT Image1{4, 4, 4 + 152, 4 + 112};

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  gfx::Bitmap picture_;
};

}  // namespace show
