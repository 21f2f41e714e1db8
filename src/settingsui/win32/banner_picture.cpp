/*
 * Picks a decoder by file extension, keeps the decoded pixels and stretches them over an area on
 * request. A failed load leaves the pixels held before untouched, and drawing without pixels does
 * nothing.
 */
#include "settingsui/win32/banner_picture.h"

#include <algorithm>
#include <cctype>

#include "gfx/file_bytes.h"
#include "gfx/picture_decoder.h"

namespace settingsui::win32 {
namespace {

std::string UpperExtension(const std::string& path) {
  const std::size_t dot = path.find_last_of('.');
  const std::size_t separator = path.find_last_of("/\\");
  // A dot before the last separator belongs to a folder: "a.b/pic" has no extension, while
  // "a/pic.jpg" gives ".JPG" with its dot.
  if (dot == std::string::npos || (separator != std::string::npos && dot < separator)) return {};
  std::string extension = path.substr(dot);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return extension;
}

}  // namespace

bool BannerPicture::Load(const std::string& path) {
  const gfx::FormatDecoder format = gfx::DecoderFor(UpperExtension(path));
  if (!format.decoder) return false;
  const auto bytes = gfx::FileBytes::Open(path);
  if (!bytes) return false;
  // At full size (no size asked for): the stretch to the banner area happens when drawn.
  auto picture = format.decoder(*bytes, gfx::DecodeRequest{});
  if (!picture || picture->pixels.Empty()) return false;
  pixels_ = std::move(picture->pixels);
  return true;
}

void BannerPicture::Draw(HDC dc, const RECT& area) const {
  if (pixels_.Empty()) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = pixels_.Width();
  info.bmiHeader.biHeight = -pixels_.Height();  // rows top first, as the bitmap keeps them
  info.bmiHeader.biPlanes = 1;
  // GDI reads each 24-bit row as padded to four bytes: a row of 10 pixels is 30 bytes, taken with
  // a stride of 32.
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  SetStretchBltMode(dc, HALFTONE);
  // HALFTONE mode needs the brush origin set again after it is chosen, or the brush pattern can be
  // misaligned.
  SetBrushOrgEx(dc, 0, 0, nullptr);
  StretchDIBits(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, 0, 0,
                pixels_.Width(), pixels_.Height(), pixels_.Data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace settingsui::win32
