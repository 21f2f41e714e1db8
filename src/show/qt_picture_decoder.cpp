/*
 * Turns encoded picture bytes into a bitmap of three bytes per pixel through QImageReader. The
 * size is checked twice, on what the header announces before decoding and on the finished image.
 * The pixels are then brought to one 32-bit layout and copied row by row, blended onto the given
 * colour if there is alpha to blend.
 */
#include "show/qt_picture_decoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include "gfx/colorref.h"
#include "gfx/sized_picture.h"

namespace show {

std::optional<gfx::Bitmap> DecodeWithQt(const std::uint8_t* data, std::size_t size,
                                        const std::string& format,
                                        std::optional<std::uint32_t> flatten_onto) {
  // The bytes are not copied, so the caller's data must stay valid until the read is finished.
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data),
                                                   static_cast<qsizetype>(size));
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, QByteArray::fromStdString(format).toLower());
  reader.setAutoTransform(true);
  // Qt's own guard against huge headers, set to the same bound (as 32-bit pixels, in MiB).
  QImageReader::setAllocationLimit(static_cast<int>(gfx::kMaxPicturePixels * 4 / (1024 * 1024)));
  // An invalid size means the reader cannot tell it ahead of decoding; the check after read() then
  // decides.
  const QSize announced = reader.size();
  if (announced.isValid() && !gfx::PictureSizeAllowed(announced.width(), announced.height())) {
    return std::nullopt;
  }
  QImage image = reader.read();
  if (image.isNull() || !gfx::PictureSizeAllowed(image.width(), image.height())) {
    return std::nullopt;
  }
  const bool blend = flatten_onto.has_value() && image.hasAlphaChannel();
  image = image.convertToFormat(blend ? QImage::Format_ARGB32 : QImage::Format_RGB32);

  gfx::Bitmap picture(image.width(), image.height());
  const int back_b = blend ? gfx::BlueOf(*flatten_onto) : 0;
  const int back_g = blend ? gfx::GreenOf(*flatten_onto) : 0;
  const int back_r = blend ? gfx::RedOf(*flatten_onto) : 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    std::uint8_t* out = picture.Row(y);
    for (int x = 0; x < image.width(); ++x, out += 3) {
      const QRgb p = in[x];
      if (!blend) {
        out[0] = static_cast<std::uint8_t>(qBlue(p));
        out[1] = static_cast<std::uint8_t>(qGreen(p));
        out[2] = static_cast<std::uint8_t>(qRed(p));
        continue;
      }
      const int a = qAlpha(p);
      // Adding 127 before the division rounds to the nearest value: colour 101 with alpha 128 on 0
      // gives 12928 + 127 = 13055, and 13055 / 255 is 51, where plain truncation would give 50.
      out[0] = static_cast<std::uint8_t>((qBlue(p) * a + back_b * (255 - a) + 127) / 255);
      out[1] = static_cast<std::uint8_t>((qGreen(p) * a + back_g * (255 - a) + 127) / 255);
      out[2] = static_cast<std::uint8_t>((qRed(p) * a + back_r * (255 - a) + 127) / 255);
    }
  }
  return picture;
}

}  // namespace show
