#pragma once
#include <memory>
#include <vector>

#include "show/transition_surface.h"
#include "show/win32/native_window.h"

namespace show {

class Win32MessageLoop;

// The transition surface as a child window of a window of ours, filling its client area. A
// paint puts only the changed rectangles on screen: where the screen image lies unscaled its
// 24-bit rows go to the system as they are; everything else (colour, background, a scaled
// picture) is composed into a strip of 32-bit pixels first.
class TOrvanescreen : public NativeWindow, public TransitionSurface {
 public:
  TOrvanescreen(HWND parent, std::shared_ptr<Win32MessageLoop> loop);
  ~TOrvanescreen() override;

  gfx::Rect Client() const override { return ClientRect(); }
  // Follows the parent's client area.
  void FillParent();

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The monitor's scale: captions keep their point size on a scaled monitor.
  double Scale() const override;
  void InvalidateDeviceArea(const gfx::Rect& area) override;
  void InvalidateControl() override;
  void RepaintNow() override;
  void RepaintControl() override;

 private:
  void Paint();
  void PaintRect(HDC dc, const gfx::Rect& r);
  void PaintComposed(HDC dc, const gfx::Rect& r);

  // Composed pixels on their way to the screen, one rectangle at a time.
  std::vector<std::uint32_t> strip_;
};

// A surface for a runner on window parent, shown.
std::unique_ptr<TOrvanescreen> SurfaceFillingWindow(HWND parent, std::shared_ptr<Win32MessageLoop> loop);

}  // namespace show
