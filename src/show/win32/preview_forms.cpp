/*
 * Puts the preview on screen, either as a live slideshow or as one fixed picture. The base
 * constructor creates the window, and FormShow first calls ShowInHost and goes on to its content
 * only if that succeeded. Messages a form does not handle itself fall through to
 * PreviewWindowBase, where the loss of the host or the closing of the window posts the quit
 * message that ends the loop.
 */
#include "show/win32/preview_forms.h"

#include "core/media_entries.h"
#include "platform/win32/wide_text.h"
#include "show/load_graphic_file.h"
#include "show/win32/orvanescreen.h"

namespace show {
namespace {

constexpr UINT_PTR kHostWatch = 1;

}  // namespace

// The switch is tested first, so with it off the entry is neither resolved nor rewritten.
bool StaticPreviewApplies(core::Runtime& rt) {
  auto& s = rt.SaverSetting;
  return s.Build_UseStaticPreview && core::ResolveMediaEntry(rt, s.Build_StaticImage);
}

// A host value that no longer names a window matches neither branch: no window is created, and
// ShowInHost reports that through its null Handle() check.
PreviewWindowBase::PreviewWindowBase(core::Runtime& rt, int designedWidth, int designedHeight,
                                     const wchar_t* caption)
    : rt_(rt) {
  const HWND host = Host();
  if (host && IsWindow(host)) {
    // A child covering the host's client area; the host's dialog sizes it.
    RECT client{};
    GetClientRect(host, &client);
    Create(L"TPreviewForm", caption, WS_CHILD | WS_CLIPCHILDREN, 0, client, host);
  } else if (!host) {
    Create(L"TPreviewForm", caption, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0,
           RECT{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT + designedWidth, CW_USEDEFAULT + designedHeight},
           nullptr);
  }
}

// Virtual calls made during Destroy reach this class's HandleMessage, as the derived part is
// already gone.
PreviewWindowBase::~PreviewWindowBase() { Destroy(); }

HWND PreviewWindowBase::Host() const {
  return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(rt_.HostWindow));
}

bool PreviewWindowBase::ShowInHost() {
  if (!Handle()) return false;
  ::ShowWindow(Handle(), SW_SHOWNA);
  // The host's dialog destroys its window when it is done with the preview; a window of
  // another process takes ours with it only where both live in one process, so the host is
  // watched.
  if (Host()) SetTimer(Handle(), kHostWatch, 500, nullptr);
  return true;
}

LRESULT PreviewWindowBase::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      // The timer is set only when there is a host, so IsWindow is not asked about a null handle
      // here.
      if (wParam == kHostWatch && !IsWindow(Host())) PostQuitMessage(0);
      return 0;
    case WM_DESTROY:
    case WM_CLOSE:
      // Destroyed with the host, or closed by its user without one.
      PostQuitMessage(0);
      break;
    default:
      break;
  }
  return NativeWindow::HandleMessage(message, wParam, lParam);
}

// Members are initialised in declaration order, Slides before loop_. Slides therefore gets the
// loop while the parameter still holds it; with the two declarations swapped it would be handed an
// empty pointer.
TPreviewForm::TPreviewForm(core::Runtime& rt, std::shared_ptr<Win32MessageLoop> loop)
    : PreviewWindowBase(rt, 517, 392, L"PreviewForm"), Slides(rt, loop, *this), loop_(std::move(loop)) {}

bool TPreviewForm::FormShow() {
  if (!ShowInHost()) return false;
  Slides.OpenPreview(SurfaceFillingWindow(Handle(), loop_));
  return true;
}

void TPreviewForm::ShowMessage(const std::string& text) {
  MessageBoxW(nullptr, platform::Wide(text).c_str(), L"", MB_OK | MB_ICONERROR);
}

LRESULT TPreviewForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE && Slides.MainRunner) {
    // The cast gives null for no surface or one of another type, and then nothing is resized.
    if (auto* surface = dynamic_cast<TOrvanescreen*>(Slides.MainRunner->Surface.get())) surface->FillParent();
    return 0;
  }
  return PreviewWindowBase::HandleMessage(message, wParam, lParam);
}

TCommercePreviewForm::TCommercePreviewForm(core::Runtime& rt)
    : PreviewWindowBase(rt, 696, 480, L"CommercePreviewForm") {}

bool TCommercePreviewForm::FormShow() {
  if (!ShowInHost()) return false;
  // A picture that cannot be read leaves the window black.
  if (auto picture = LoadGraphicFile(rt_.SaverSetting.Build_StaticImage, 0)) picture_ = std::move(picture->pixels);
  // ShowInHost has already shown the window, so it has to paint again now that the picture is
  // there.
  InvalidateRect(Handle(), nullptr, TRUE);
  return true;
}

LRESULT TCommercePreviewForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT || picture_.Empty()) return PreviewWindowBase::HandleMessage(message, wParam, lParam);
  PAINTSTRUCT ps;
  const HDC dc = BeginPaint(Handle(), &ps);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = picture_.Width();
  // A negative height marks the rows as running from the top down; a positive one would show the
  // picture upside down.
  info.bmiHeader.biHeight = -picture_.Height();
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  SetStretchBltMode(dc, HALFTONE);
  // The proportions are not kept: 1920 x 1080 pixels are squeezed into 152 x 112.
  StretchDIBits(dc, Image1.left, Image1.top, Image1.right - Image1.left, Image1.bottom - Image1.top, 0, 0,
                picture_.Width(), picture_.Height(), picture_.Data(), &info, DIB_RGB_COLORS, SRCCOPY);
  EndPaint(Handle(), &ps);
  return 0;
}

}  // namespace show
