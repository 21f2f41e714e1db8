#include "gfx/tiff_decoder.h"

#include <tiffio.h>

#include <memory>
#include <vector>

#include "gfx/alpha_blend.h"
#include "gfx/decoded_rows.h"
#include "gfx/orientation.h"

namespace gfx {
namespace {

// libtiff's largest single allocation for a hostile header: a strip of the largest picture
// within the memory bound, as 32-bit pixels, fits.
constexpr tmsize_t kMaxAllocation = static_cast<tmsize_t>(kMaxPicturePixels) * 4;

tmsize_t ReadProc(thandle_t handle, void* out, tmsize_t size) {
  return static_cast<tmsize_t>(
      static_cast<PictureBytes*>(handle)->Read(out, static_cast<std::size_t>(size)));
}
tmsize_t WriteProc(thandle_t, void*, tmsize_t) { return 0; }
toff_t SeekProc(thandle_t handle, toff_t offset, int whence) {
  auto* bytes = static_cast<PictureBytes*>(handle);
  toff_t position = offset;
  if (whence == SEEK_CUR) position += bytes->Position();
  if (whence == SEEK_END) position += bytes->Size();
  return bytes->Seek(position) ? position : static_cast<toff_t>(-1);
}
int CloseProc(thandle_t) { return 0; }
toff_t SizeProc(thandle_t handle) { return static_cast<PictureBytes*>(handle)->Size(); }
int MapProc(thandle_t, void**, toff_t*) { return 0; }
void UnmapProc(thandle_t, void*, toff_t) {}

// Damaged files are expected here: their messages are not ours to print.
int Quiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }

struct TiffCloser {
  void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

TIFF* OpenQuietly(PictureBytes& bytes) {
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  if (!options) return nullptr;
  TIFFOpenOptionsSetMaxSingleMemAlloc(options, kMaxAllocation);
  TIFFOpenOptionsSetErrorHandlerExtR(options, Quiet, nullptr);
  TIFFOpenOptionsSetWarningHandlerExtR(options, Quiet, nullptr);
  TIFF* tiff = TIFFClientOpenExt("picture", "rm", &bytes, ReadProc, WriteProc, SeekProc,
                                 CloseProc, SizeProc, MapProc, UnmapProc, options);
  TIFFOpenOptionsFree(options);
  return tiff;
}

struct Layout {
  std::uint32_t width = 0, height = 0;
  std::uint16_t bits = 0, samples = 0, photometric = 0, planar = 0, format = 0;
  int alpha = 0;  // EXTRASAMPLE_ASSOCALPHA, EXTRASAMPLE_UNASSALPHA or 0
};

Layout ReadLayout(TIFF* tiff) {
  Layout l;
  TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &l.width);
  TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &l.height);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &l.bits);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &l.samples);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &l.planar);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLEFORMAT, &l.format);
  if (!TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &l.photometric)) l.photometric = 0xFFFF;
  std::uint16_t extra = 0;
  std::uint16_t* kinds = nullptr;
  if (TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &extra, &kinds) && extra > 0 &&
      (kinds[0] == EXTRASAMPLE_ASSOCALPHA || kinds[0] == EXTRASAMPLE_UNASSALPHA)) {
    l.alpha = kinds[0];
  }
  return l;
}

int Colours(const Layout& l) { return l.photometric == PHOTOMETRIC_RGB ? 3 : 1; }

// Strips of 8- or 16-bit RGB or gray, samples side by side: read a row at a time.
bool ReadsByRow(TIFF* tiff, const Layout& l) {
  if (TIFFIsTiled(tiff) || l.planar != PLANARCONFIG_CONTIG || l.format != SAMPLEFORMAT_UINT ||
      (l.bits != 8 && l.bits != 16)) {
    return false;
  }
  return (l.photometric == PHOTOMETRIC_RGB && l.samples >= 3) ||
         (l.photometric == PHOTOMETRIC_MINISBLACK && l.samples >= 1);
}

bool ReadRows(TIFF* tiff, const Layout& l, const AlphaBlend& blend, DecodedRows& rows) {
  std::vector<std::uint8_t> scanline(static_cast<std::size_t>(TIFFScanlineSize(tiff)));
  const int colours = Colours(l);
  const int stride = l.samples;
  const bool wide = l.bits == 16;
  const int alpha_at = l.alpha ? colours : -1;
  for (std::uint32_t y = 0; y < l.height; ++y) {
    if (TIFFReadScanline(tiff, scanline.data(), y) < 0) return false;
    const auto* narrow = scanline.data();
    const auto* samples16 = reinterpret_cast<const std::uint16_t*>(scanline.data());
    // 16 bits become 8 rounded to the nearest (v / 257).
    auto sample = [&](std::uint32_t i) -> int {
      return wide ? (samples16[i] * 255 + 32895) >> 16 : narrow[i];
    };
    std::uint8_t* out = rows.Next();
    for (std::uint32_t x = 0; x < l.width; ++x, out += 3) {
      const std::uint32_t at = x * stride;
      const int r = sample(at);
      const int g = colours == 3 ? sample(at + 1) : r;
      const int b = colours == 3 ? sample(at + 2) : r;
      if (alpha_at < 0) {
        out[0] = static_cast<std::uint8_t>(b);
        out[1] = static_cast<std::uint8_t>(g);
        out[2] = static_cast<std::uint8_t>(r);
        continue;
      }
      const int a = sample(at + alpha_at);
      if (l.alpha == EXTRASAMPLE_ASSOCALPHA) {
        out[0] = blend.Premultiplied(b, a, 0);
        out[1] = blend.Premultiplied(g, a, 1);
        out[2] = blend.Premultiplied(r, a, 2);
      } else {
        out[0] = blend.Straight(b, a, 0);
        out[1] = blend.Straight(g, a, 1);
        out[2] = blend.Straight(r, a, 2);
      }
    }
    rows.Commit();
  }
  return true;
}

// Any other kind through libtiff's RGBA reader, a band of rows at a time: a strip, or a row
// of tiles, so that each is decoded once. Its pixels come premultiplied by their alpha.
bool ReadBands(TIFF* tiff, const Layout& l, int orientation, const AlphaBlend& blend,
               DecodedRows& rows) {
  char message[1024] = "";
  if (!TIFFRGBAImageOK(tiff, message)) return false;
  TIFFRGBAImage image{};
  if (!TIFFRGBAImageBegin(&image, tiff, 1, message)) return false;
  std::unique_ptr<TIFFRGBAImage, decltype(&TIFFRGBAImageEnd)> end(&image, TIFFRGBAImageEnd);
  // As stored: the orientation is applied afterwards like any other turn.
  image.req_orientation = static_cast<std::uint16_t>(orientation);
  std::uint32_t band = 0;
  if (TIFFIsTiled(tiff)) {
    TIFFGetField(tiff, TIFFTAG_TILELENGTH, &band);
  } else {
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &band);
  }
  band = std::clamp<std::uint32_t>(band, 1, l.height);
  std::vector<std::uint32_t> raster(std::size_t{l.width} * band);
  for (std::uint32_t top = 0; top < l.height; top += band) {
    const std::uint32_t count = std::min(band, l.height - top);
    image.row_offset = static_cast<int>(top);
    image.col_offset = 0;
    if (!TIFFRGBAImageGet(&image, raster.data(), l.width, count)) return false;
    for (std::uint32_t y = 0; y < count; ++y) {
      const std::uint32_t* in = raster.data() + std::size_t{l.width} * y;
      std::uint8_t* out = rows.Next();
      for (std::uint32_t x = 0; x < l.width; ++x, out += 3) {
        const std::uint32_t p = in[x];
        const int a = static_cast<int>(TIFFGetA(p));
        out[0] = blend.Premultiplied(static_cast<int>(TIFFGetB(p)), a, 0);
        out[1] = blend.Premultiplied(static_cast<int>(TIFFGetG(p)), a, 1);
        out[2] = blend.Premultiplied(static_cast<int>(TIFFGetR(p)), a, 2);
      }
      rows.Commit();
    }
  }
  return true;
}

}  // namespace

std::optional<SizedPicture> DecodeTiff(PictureBytes& bytes, const DecodeRequest& request) {
  std::unique_ptr<TIFF, TiffCloser> tiff(OpenQuietly(bytes));
  if (!tiff) return std::nullopt;
  const Layout layout = ReadLayout(tiff.get());
  std::uint16_t orientation = ORIENTATION_TOPLEFT;
  TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_ORIENTATION, &orientation);
  if (orientation < 1 || orientation > 8) orientation = ORIENTATION_TOPLEFT;
  const bool swap = OrientationSwapsAxes(orientation);
  if (!PictureSizeAllowed(layout.width, layout.height)) return std::nullopt;
  const PictureSize stored{static_cast<int>(layout.width), static_cast<int>(layout.height)};
  const PictureSize full = swap ? PictureSize{stored.height, stored.width} : stored;

  DecodedRows rows(stored, full, DecodedSize(full, request.shown), orientation);
  const AlphaBlend blend(request.background);
  const bool read = ReadsByRow(tiff.get(), layout)
                        ? ReadRows(tiff.get(), layout, blend, rows)
                        : ReadBands(tiff.get(), layout, orientation, blend, rows);
  if (!read) return std::nullopt;
  return rows.Finish();
}

}  // namespace gfx
