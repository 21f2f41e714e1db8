#pragma once
#include <memory>

#include <QLabel>
#include <QTimer>
#include <QWidget>

#include "core/runtime.h"
#include "show/slideshow.h"

namespace show {

// Whether the preview shows one fixed picture: Build_UseStaticPreview is on and
// Build_StaticImage resolves (the entry is rewritten to the path found).
bool StaticPreviewApplies(core::Runtime& rt);

// What both preview windows share: inside HostWindow as a child covering it, or an ordinary
// window of the designed size without a host. A preview whose host window goes away closes.
class PreviewWindowBase : public QWidget {
 public:
  PreviewWindowBase(core::Runtime& rt, int designedWidth, int designedHeight, const char* caption);
  void ShowInHost();

 protected:
  core::Runtime& rt_;

 private:
  QTimer hostWatch_;
};

// The live preview: a slideshow runner in preview mode. It has no bottom panel.
class TPreviewForm : public PreviewWindowBase, public ShowWindow {
 public:
  explicit TPreviewForm(core::Runtime& rt);
  void FormShow();

  bool Visible() const override { return isVisible(); }
  void ShowPanel(const std::string&) override {}
  void HidePanel() override {}
  void ShowMessage(const std::string& text) override;

  Slideshow Slides;
};

// The fixed preview picture, stretched into Image1.
class TCommercePreviewForm : public PreviewWindowBase {
 public:
  explicit TCommercePreviewForm(core::Runtime& rt);
  void FormShow();
  QLabel* Image1 = nullptr;
};

}  // namespace show
