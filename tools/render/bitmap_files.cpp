/*
 * Carries pictures between image files and gfx::Bitmap by way of a QImage with three bytes a
 * pixel. The bitmap holds blue first and Format_RGB888 red first, so both directions swap the
 * outer bytes.
 */
#include "bitmap_files.h"

#include <QImage>

std::optional<gfx::Bitmap> ReadBitmapFile(const std::string& path) {
  QImage image(QString::fromStdString(path));
  if (image.isNull()) return std::nullopt;
  // Whatever the file held, the loop below can now count on three bytes a pixel in red, green,
  // blue order.
  image = image.convertToFormat(QImage::Format_RGB888);
  gfx::Bitmap out(image.width(), image.height());
  for (int y = 0; y < image.height(); ++y) {
    const uchar* in = image.constScanLine(y);
    std::uint8_t* row = out.Row(y);
    for (int x = 0; x < image.width(); ++x) {
      row[x * 3 + 0] = in[x * 3 + 2];
      row[x * 3 + 1] = in[x * 3 + 1];
      row[x * 3 + 2] = in[x * 3 + 0];
    }
  }
  return out;
}

bool WritePngFile(const gfx::Bitmap& bitmap, const std::string& path) {
  QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_RGB888);
  for (int y = 0; y < bitmap.Height(); ++y) {
    const std::uint8_t* row = bitmap.Row(y);
    uchar* out = image.scanLine(y);
    for (int x = 0; x < bitmap.Width(); ++x) {
      out[x * 3 + 0] = row[x * 3 + 2];
      out[x * 3 + 1] = row[x * 3 + 1];
      out[x * 3 + 2] = row[x * 3 + 0];
    }
  }
  return image.save(QString::fromStdString(path), "PNG");
}
