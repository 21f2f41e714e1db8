#include "show/qt/picture_decoder.h"

#include <QIODevice>
#include <QImage>
#include <QImageReader>

#include "gfx/alpha_blend.h"
#include "gfx/decoded_rows.h"
#include "show/load_graphic_file.h"

namespace show {
namespace {

// The picture's bytes as a device for Qt's readers. Unbuffered, so that the device's position
// is always the position in the bytes.
class PictureBytesDevice final : public QIODevice {
 public:
  explicit PictureBytesDevice(gfx::PictureBytes& bytes) : bytes_(bytes) {
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  }
  qint64 size() const override { return static_cast<qint64>(bytes_.Size()); }
  bool seek(qint64 position) override {
    return position >= 0 && bytes_.Seek(static_cast<std::uint64_t>(position)) &&
           QIODevice::seek(position);
  }

 protected:
  qint64 readData(char* data, qint64 wanted) override {
    return static_cast<qint64>(bytes_.Read(data, static_cast<std::size_t>(wanted)));
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  gfx::PictureBytes& bytes_;
};

bool Allowed(QSize size) { return gfx::PictureSizeAllowed(size.width(), size.height()); }

}  // namespace

std::optional<gfx::SizedPicture> DecodeWithQt(gfx::PictureBytes& bytes, const std::string& format,
                                              const gfx::DecodeRequest& request, bool flatten) {
  PictureBytesDevice device(bytes);
  QImageReader reader(&device, QByteArray::fromStdString(format).toLower());
  reader.setAutoTransform(true);
  // Qt's own guard against huge headers, set to the same bound (as 32-bit pixels, in MiB).
  QImageReader::setAllocationLimit(static_cast<int>(gfx::kMaxPicturePixels * 4 / (1024 * 1024)));
  const QSize announced = reader.size();
  if (announced.isValid() && !Allowed(announced)) return std::nullopt;
  // A turn by a quarter swaps the axes after reading; the reduced read is asked for as stored.
  const bool swap = reader.transformation() & QImageIOHandler::TransformationRotate90;
  std::optional<gfx::PictureSize> full;
  if (announced.isValid()) {
    full = swap ? gfx::PictureSize{announced.height(), announced.width()}
                : gfx::PictureSize{announced.width(), announced.height()};
    const gfx::PictureSize decoded = gfx::DecodedSize(*full, request.shown);
    if (decoded != *full && reader.supportsOption(QImageIOHandler::ScaledSize)) {
      reader.setScaledSize(swap ? QSize(decoded.height, decoded.width)
                                : QSize(decoded.width, decoded.height));
    }
  }
  const QImage image = reader.read();
  if (image.isNull() || !Allowed(image.size())) return std::nullopt;
  const gfx::PictureSize rows_size{image.width(), image.height()};
  if (!full) full = rows_size;

  gfx::DecodedRows rows(rows_size, *full, gfx::DecodedSize(*full, request.shown), 1);
  const bool blend = flatten && image.hasAlphaChannel();
  const gfx::AlphaBlend onto(request.background);
  // Converted a row at a time: a second picture of the full size never exists.
  for (int y = 0; y < image.height(); ++y) {
    QImage line(image.constScanLine(y), image.width(), 1, image.bytesPerLine(), image.format());
    line.setColorTable(image.colorTable());
    line = line.convertToFormat(blend ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const auto* in = reinterpret_cast<const QRgb*>(line.constScanLine(0));
    std::uint8_t* out = rows.Next();
    for (int x = 0; x < image.width(); ++x, out += 3) {
      const QRgb p = in[x];
      if (!blend) {
        out[0] = static_cast<std::uint8_t>(qBlue(p));
        out[1] = static_cast<std::uint8_t>(qGreen(p));
        out[2] = static_cast<std::uint8_t>(qRed(p));
        continue;
      }
      out[0] = onto.Straight(qBlue(p), qAlpha(p), 0);
      out[1] = onto.Straight(qGreen(p), qAlpha(p), 1);
      out[2] = onto.Straight(qRed(p), qAlpha(p), 2);
    }
    rows.Commit();
  }
  return rows.Finish();
}

void UseQtPictureReaders() {
  static const bool set = (SetOtherFormatsDecoder(DecodeWithQt), true);
  (void)set;
}

}  // namespace show
