#include "show/qt/image_frame.h"

#include "gfx/rect_ops.h"

namespace show::native_frame {
namespace {

bool HoldsWords(QImage::Format format) {
  return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
         format == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

Frame FrameOf(QImage& image, int left, int top, const gfx::Rect& within) {
  if (image.isNull() || !HoldsWords(image.format())) return {};
  const gfx::Rect area =
      gfx::Intersect(within, {left, top, left + image.width(), top + image.height()});
  if (area.Empty()) return {};
  // bits() would copy an image whose pixels are shared; the window's buffer must be written
  // where it is.
  auto* bits = const_cast<std::uint8_t*>(image.constBits());
  const std::ptrdiff_t bpl = image.bytesPerLine();
  return {bits + (area.top - top) * bpl + (area.left - left) * 4, bpl, area};
}

}  // namespace show::native_frame
