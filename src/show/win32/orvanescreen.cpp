/*
 * Shows the transition engine's current image in a child window that fills its parent. The
 * invalidate methods mark areas stale, and WM_PAINT then has Paint collect the stale rectangles.
 * PaintRect splits each one between rows copied straight from the engine's screen image and pixels
 * composed into strip_. A change of size comes in as WM_SIZE and is passed on through
 * ClientChanged.
 */
#include "show/win32/orvanescreen.h"

#include "gfx/rect_ops.h"
#include "show/win32/caption_drawing.h"
#include "show/win32/message_loop.h"

namespace show {
namespace {

// Returns the stale area as separate rectangles, so that small changes in two opposite corners do
// not cost a repaint of all that lies between. The list is empty when nothing is stale or the
// region cannot be read.
std::vector<gfx::Rect> UpdateRects(HWND hwnd) {
  std::vector<gfx::Rect> rects;
  const HRGN region = CreateRectRgn(0, 0, 0, 0);
  if (GetUpdateRgn(hwnd, region, FALSE) != NULLREGION) {
    // The first call asks for the size in bytes, the second fills the buffer.
    const DWORD size = GetRegionData(region, 0, nullptr);
    std::vector<std::uint8_t> buffer(size);
    auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
    if (size && GetRegionData(region, size, data)) {
      const auto* r = reinterpret_cast<const RECT*>(data->Buffer);
      for (DWORD i = 0; i < data->rdh.nCount; ++i) rects.push_back({r[i].left, r[i].top, r[i].right, r[i].bottom});
    }
  }
  DeleteObject(region);
  return rects;
}

}  // namespace

TOrvanescreen::TOrvanescreen(HWND parent, std::shared_ptr<Win32MessageLoop> loop)
    : TransitionSurface(loop, nullptr) {
  RECT place{};
  GetClientRect(parent, &place);
  // Clipped by its siblings: the bottom panel lies above it.
  Create(L"TOrvanescreen", L"", WS_CHILD | WS_CLIPSIBLINGS, 0, place, parent);
  SetColor(0);
  Presentation().Captions = &GdiCaptions();
  // A new child window starts on top of its siblings, and clipping spares just those above it, so
  // it has to be moved to the bottom.
  SetWindowPos(Handle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ClientChanged();
}

TOrvanescreen::~TOrvanescreen() { destroying_ = true; }

void TOrvanescreen::FillParent() {
  RECT place{};
  GetClientRect(GetParent(Handle()), &place);
  // The move asks for no repaint of its own; a changed size arrives as WM_SIZE.
  MoveWindow(Handle(), 0, 0, place.right, place.bottom, FALSE);
}

double TOrvanescreen::Scale() const {
  // Asked of the window where the system knows per-monitor scales (Windows 10 1607 on).
  using GetDpi = UINT(WINAPI*)(HWND);
  // Looked up by name once, because a direct import would keep the program from starting where
  // user32.dll lacks the function.
  static const auto get_dpi = reinterpret_cast<GetDpi>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  // 144 dots an inch give a scale of 1.5; without the function, a window or an answer the scale is
  // 1.
  const UINT dpi = get_dpi && Handle() ? get_dpi(Handle()) : 0;
  return dpi ? dpi / 96.0 : 1.0;
}

void TOrvanescreen::InvalidateDeviceArea(const gfx::Rect& area) {
  if (destroying_ || !Handle()) return;
  const RECT r{area.left, area.top, area.right, area.bottom};
  InvalidateRect(Handle(), &r, FALSE);
}

void TOrvanescreen::InvalidateControl() {
  if (destroying_ || !Handle()) return;
  InvalidateRect(Handle(), nullptr, FALSE);
}

void TOrvanescreen::RepaintNow() {
  // UpdateWindow paints before it returns, but just what is already stale; RepaintControl marks
  // the whole window stale first.
  if (!destroying_ && Visible()) UpdateWindow(Handle());
}

void TOrvanescreen::RepaintControl() {
  if (!destroying_ && Handle()) RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

LRESULT TOrvanescreen::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // every paint covers all of its pixels
    case WM_SIZE:
      if (!destroying_) ClientChanged();
      return 0;
    default:
      return NativeWindow::HandleMessage(message, wParam, lParam);
  }
}

void TOrvanescreen::Paint() {
  // Read before ::BeginPaint, which empties the update region.
  std::vector<gfx::Rect> rects = UpdateRects(Handle());
  PAINTSTRUCT ps;
  const HDC dc = ::BeginPaint(Handle(), &ps);
  // A nested or late paint draws nothing, yet ::BeginPaint and ::EndPaint still run: otherwise the
  // area would stay stale and WM_PAINT would keep coming.
  if (!Painting() && !destroying_) {
    Engine().SetPainting(true);
    const FrameCosts::Span span(Costs(), FrameCosts::Span::kPaint);
    // Where the picture moved or what lies under it changed, all of the control is stale.
    if (BeginPaint()) rects = {Client()};
    for (const gfx::Rect& r : rects) {
      if (Costs()) Costs()->CountPainted(std::int64_t{r.Width()} * r.Height());
      PaintRect(dc, gfx::Intersect(r, Client()));
    }
    Engine().SetPainting(false);
  }
  ::EndPaint(Handle(), &ps);
}

void TOrvanescreen::PaintRect(HDC dc, const gfx::Rect& r) {
  if (r.Empty()) return;
  const gfx::Bitmap& screen = Engine().ScreenImage();
  // Rows can be copied directly when one picture pixel is one device pixel, so a stretched or
  // missing image is composed throughout.
  if (screen.Empty() || Stretch()) return PaintComposed(dc, r);
  // The picture's own rows where it lies; composed pixels in the up to four bands around it.
  const gfx::Rect& at = PictureRect();
  // Limited by the image's real size as well as by its place, so that no pixels beyond its edges
  // are read.
  const gfx::Rect p = gfx::Intersect(r, gfx::Intersect(at, {at.left, at.top, at.left + screen.Width(),
                                                             at.top + screen.Height()}));
  if (p.Empty()) return PaintComposed(dc, r);
  DrawPictureRows(dc, p, screen, at.left, at.top);
  // The bands and p tile r without overlap. For r {0, 0, 100, 100} and p {20, 10, 80, 90} they are
  // {0, 0, 100, 10}, {0, 90, 100, 100}, {0, 10, 20, 90} and {80, 10, 100, 90}. PaintComposed drops
  // empty ones.
  PaintComposed(dc, {r.left, r.top, r.right, p.top});
  PaintComposed(dc, {r.left, p.bottom, r.right, r.bottom});
  PaintComposed(dc, {r.left, p.top, p.left, p.bottom});
  PaintComposed(dc, {p.right, p.top, r.right, p.bottom});
}

void TOrvanescreen::PaintComposed(HDC dc, const gfx::Rect& r) {
  if (r.Empty()) return;
  // The buffer is kept between calls, so its memory is reused. An area of 200 by 50 takes 10,000
  // words in rows of 800 bytes.
  strip_.resize(static_cast<std::size_t>(r.Width()) * r.Height());
  const native_frame::Frame frame{reinterpret_cast<std::uint8_t*>(strip_.data()),
                                  static_cast<std::ptrdiff_t>(r.Width()) * 4, r};
  ComposeRect(frame, r);
  // 0xFFRRGGBB words are what a 32-bit device-independent bitmap holds.
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = r.Width();
  // Negative for top-down rows, so the first word of strip_ is the top-left pixel.
  info.bmiHeader.biHeight = -r.Height();
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  SetDIBitsToDevice(dc, r.left, r.top, r.Width(), r.Height(), 0, 0, 0, r.Height(), strip_.data(), &info,
                    DIB_RGB_COLORS);
}

std::unique_ptr<TOrvanescreen> SurfaceFillingWindow(HWND parent, std::shared_ptr<Win32MessageLoop> loop) {
  // The window is created hidden; SW_SHOWNA then shows it without activating it.
  auto surface = std::make_unique<TOrvanescreen>(parent, std::move(loop));
  ::ShowWindow(surface->Handle(), SW_SHOWNA);
  return surface;
}

}  // namespace show
