/*
 * Decodes TIFF pictures through libtiff, which reads from PictureBytes by way of the callbacks
 * below. DecodeTiff reads the layout and picks one of two paths: ReadRows converts plain 8- and
 * 16-bit gray or RGB samples itself, and ReadBands leaves the other kinds to libtiff's RGBA
 * reader. Both hand blue, green, red rows in stored order to the same DecodedRows, which is given
 * the orientation and the shown size. A failed read on either path gives up the whole picture.
 */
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

// The handle is the PictureBytes that OpenQuietly passed to libtiff. A short count tells libtiff
// that the data ended.
tmsize_t ReadProc(thandle_t handle, void* out, tmsize_t size) {
  return static_cast<tmsize_t>(
      static_cast<PictureBytes*>(handle)->Read(out, static_cast<std::size_t>(size)));
}
tmsize_t WriteProc(thandle_t, void*, tmsize_t) { return 0; }
// toff_t is unsigned, so a negative offset arrives wrapped and the addition wraps it back: -8 from
// the end of 100 bytes gives 92. All bits set is how libtiff is told that the seek failed.
toff_t SeekProc(thandle_t handle, toff_t offset, int whence) {
  auto* bytes = static_cast<PictureBytes*>(handle);
  toff_t position = offset;
  if (whence == SEEK_CUR) position += bytes->Position();
  if (whence == SEEK_END) position += bytes->Size();
  return bytes->Seek(position) ? position : static_cast<toff_t>(-1);
}
// The bytes belong to the caller, so closing the TIFF leaves them alone.
int CloseProc(thandle_t) { return 0; }
toff_t SizeProc(thandle_t handle) { return static_cast<PictureBytes*>(handle)->Size(); }
// Zero means that nothing was mapped, and libtiff then reads through ReadProc.
int MapProc(thandle_t, void**, toff_t*) { return 0; }
void UnmapProc(thandle_t, void*, toff_t) {}

// Damaged files are expected here: their messages are not ours to print.
int Quiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }

struct TiffCloser {
  void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

// Gives null when the options cannot be allocated or libtiff rejects the file. The handle keeps a
// pointer to bytes, which must therefore outlive it.
TIFF* OpenQuietly(PictureBytes& bytes) {
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  if (!options) return nullptr;
  TIFFOpenOptionsSetMaxSingleMemAlloc(options, kMaxAllocation);
  TIFFOpenOptionsSetErrorHandlerExtR(options, Quiet, nullptr);
  TIFFOpenOptionsSetWarningHandlerExtR(options, Quiet, nullptr);
  // "r" opens for reading and "m" turns memory mapping off.
  TIFF* tiff = TIFFClientOpenExt("picture", "rm", &bytes, ReadProc, WriteProc, SeekProc,
                                 CloseProc, SizeProc, MapProc, UnmapProc, options);
  // libtiff has taken over the settings while opening, so the options can go whether or not that
  // succeeded.
  TIFFOpenOptionsFree(options);
  return tiff;
}

struct Layout {
  std::uint32_t width = 0, height = 0;
  std::uint16_t bits = 0, samples = 0, photometric = 0, planar = 0, format = 0;
  int alpha = 0;  // EXTRASAMPLE_ASSOCALPHA, EXTRASAMPLE_UNASSALPHA or 0
};

// Every photometric other than RGB counts as one colour. ConvertRow relies on this only for gray,
// as ConvertsItsSamples lets nothing else through to it.
int Colours(const Layout& l) { return l.photometric == PHOTOMETRIC_RGB ? 3 : 1; }

// The Defaulted calls fill in the standard's value when a tag is absent. A missing width or height
// stays 0, which DecodeTiff then refuses by size.
Layout ReadLayout(TIFF* tiff) {
  Layout l;
  TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &l.width);
  TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &l.height);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &l.bits);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &l.samples);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &l.planar);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLEFORMAT, &l.format);
  // This tag has no default. The marker equals neither RGB nor gray, so such a file goes to
  // ReadBands.
  if (!TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &l.photometric)) l.photometric = 0xFFFF;
  std::uint16_t extra = 0;
  std::uint16_t* kinds = nullptr;
  // The alpha follows the colours, when the pixel has a sample for it.
  if (TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &extra, &kinds) && extra > 0 &&
      (kinds[0] == EXTRASAMPLE_ASSOCALPHA || kinds[0] == EXTRASAMPLE_UNASSALPHA) &&
      l.samples > Colours(l)) {
    l.alpha = kinds[0];
  }
  return l;
}

// 8- or 16-bit RGB or gray, samples side by side, in strips or tiles: converted here, so that
// straight alpha is blended as it is stored.
bool ConvertsItsSamples(const Layout& l) {
  // Separate planes, signed or floating-point samples and other depths go to ReadBands.
  if (l.planar != PLANARCONFIG_CONTIG || l.format != SAMPLEFORMAT_UINT ||
      (l.bits != 8 && l.bits != 16)) {
    return false;
  }
  return (l.photometric == PHOTOMETRIC_RGB && l.samples >= 3) ||
         (l.photometric == PHOTOMETRIC_MINISBLACK && l.samples >= 1);
}

// Turns one stored row into blue, green, red bytes. 16-bit samples are already in the machine's
// byte order, since libtiff swaps them while reading.
void ConvertRow(const std::uint8_t* raw, std::uint8_t* out, const Layout& l,
                const AlphaBlend& blend) {
  const int colours = Colours(l);
  if (l.bits == 8 && !l.alpha && colours == 3) {  // by far the most common kind
    // Stepping by l.samples passes over extra samples that are not alpha.
    for (std::uint32_t x = 0; x < l.width; ++x, raw += l.samples, out += 3) {
      out[0] = raw[2];
      out[1] = raw[1];
      out[2] = raw[0];
    }
    return;
  }
  const auto* wide = reinterpret_cast<const std::uint16_t*>(raw);
  // 16 bits become 8 rounded to the nearest (v / 257).
  auto sample = [&](std::uint32_t i) -> int {
    // Adding 32895 before the shift puts the rounding point in the right place: 128 gives 65535 >>
    // 16 = 0, 129 gives 65790 >> 16 = 1, and 65535 gives 255.
    return l.bits == 16 ? (wide[i] * 255 + 32895) >> 16 : raw[i];
  };
  for (std::uint32_t x = 0; x < l.width; ++x, out += 3) {
    const std::uint32_t at = x * l.samples;
    const int r = sample(at);
    const int g = colours == 3 ? sample(at + 1) : r;
    const int b = colours == 3 ? sample(at + 2) : r;
    if (!l.alpha) {
      out[0] = static_cast<std::uint8_t>(b);
      out[1] = static_cast<std::uint8_t>(g);
      out[2] = static_cast<std::uint8_t>(r);
      continue;
    }
    // Alpha is the sample right after the colours: the fourth for RGB, the second for gray.
    const int a = sample(at + colours);
    // Associated alpha means that the colours were multiplied by it before storing, so they must
    // not be multiplied again.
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
}

// Strips a scanline at a time; tiles a row of tiles at a time, gathered into a band of rows.
bool ReadRows(TIFF* tiff, const Layout& l, const AlphaBlend& blend, DecodedRows& rows) {
  if (!TIFFIsTiled(tiff)) {
    std::vector<std::uint8_t> scanline(static_cast<std::size_t>(TIFFScanlineSize(tiff)));
    // Rows are asked for strictly in order, because libtiff can only decode forward within a
    // compressed strip.
    for (std::uint32_t y = 0; y < l.height; ++y) {
      if (TIFFReadScanline(tiff, scanline.data(), y) < 0) return false;
      ConvertRow(scanline.data(), rows.Next(), l, blend);
      rows.Commit();
    }
    return true;
  }
  std::uint32_t tile_width = 0, tile_height = 0;
  TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &tile_width);
  TIFFGetField(tiff, TIFFTAG_TILELENGTH, &tile_height);
  // A zero height would keep the loop over the bands from ever advancing.
  if (tile_width == 0 || tile_height == 0) return false;
  const std::size_t pixel_bytes = std::size_t{l.samples} * (l.bits / 8);
  const std::size_t row_bytes = pixel_bytes * l.width;
  std::vector<std::uint8_t> tile(static_cast<std::size_t>(TIFFTileSize(tiff)));
  // One row of tiles at the picture's full width, because a picture row is complete only when
  // every tile across it has been read.
  std::vector<std::uint8_t> band(row_bytes * tile_height);
  for (std::uint32_t top = 0; top < l.height; top += tile_height) {
    // The last band may be shorter: 100 rows in tiles of 64 make bands of 64 and 36.
    const std::uint32_t count = std::min(tile_height, l.height - top);
    for (std::uint32_t left = 0; left < l.width; left += tile_width) {
      if (TIFFReadTile(tiff, tile.data(), left, top, 0, 0) < 0) return false;
      // Tiles at the right edge are stored at full width, with padding beyond the picture. Only
      // the part inside is copied, while the step between rows within the tile remains tile_width.
      const std::size_t part = pixel_bytes * std::min(tile_width, l.width - left);
      for (std::uint32_t y = 0; y < count; ++y) {
        std::copy_n(tile.data() + pixel_bytes * tile_width * y, part,
                    band.data() + row_bytes * y + pixel_bytes * left);
      }
    }
    for (std::uint32_t y = 0; y < count; ++y) {
      ConvertRow(band.data() + row_bytes * y, rows.Next(), l, blend);
      rows.Commit();
    }
  }
  return true;
}

// Any other kind through libtiff's RGBA reader, a band of rows at a time: a strip, or a row
// of tiles, so that each is decoded once. Its pixels come premultiplied by their alpha.
bool ReadBands(TIFF* tiff, const Layout& l, int orientation, const AlphaBlend& blend,
               DecodedRows& rows) {
  // libtiff writes its reason for a refusal here; only the result of each call is used.
  char message[1024] = "";
  if (!TIFFRGBAImageOK(tiff, message)) return false;
  TIFFRGBAImage image{};
  if (!TIFFRGBAImageBegin(&image, tiff, 1, message)) return false;
  // Releases what Begin set up on every way out. It is created only after Begin succeeds, and
  // image itself stays on the stack.
  std::unique_ptr<TIFFRGBAImage, decltype(&TIFFRGBAImageEnd)> end(&image, TIFFRGBAImageEnd);
  // As stored: the orientation is applied afterwards like any other turn.
  image.req_orientation = static_cast<std::uint16_t>(orientation);
  std::uint32_t band = 0;
  if (TIFFIsTiled(tiff)) {
    TIFFGetField(tiff, TIFFTAG_TILELENGTH, &band);
  } else {
    // Without the tag, libtiff's default is a huge number meaning one strip for the whole picture;
    // the clamp below cuts it to the height.
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &band);
  }
  // The lower bound keeps the loop moving when the tag says 0. The height is at least 1 here, as
  // DecodeTiff has checked the size.
  band = std::clamp<std::uint32_t>(band, 1, l.height);
  std::vector<std::uint32_t> raster(std::size_t{l.width} * band);
  for (std::uint32_t top = 0; top < l.height; top += band) {
    const std::uint32_t count = std::min(band, l.height - top);
    // The reader starts at this stored row, and the raster is reused for each band.
    image.row_offset = static_cast<int>(top);
    image.col_offset = 0;
    if (!TIFFRGBAImageGet(&image, raster.data(), l.width, count)) return false;
    for (std::uint32_t y = 0; y < count; ++y) {
      const std::uint32_t* in = raster.data() + std::size_t{l.width} * y;
      std::uint8_t* out = rows.Next();
      for (std::uint32_t x = 0; x < l.width; ++x, out += 3) {
        const std::uint32_t p = in[x];
        // Each raster pixel packs four 8-bit samples into one 32-bit value, which libtiff's macros
        // take apart.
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
  // An orientation outside 1 to 8 is treated as upright instead of failing the picture.
  if (orientation < 1 || orientation > 8) orientation = ORIENTATION_TOPLEFT;
  const bool swap = OrientationSwapsAxes(orientation);
  // Comes before the casts to int and before row buffers are made. Both sides are then positive
  // with a product of at most 128 * 1024 * 1024, so each fits an int.
  if (!PictureSizeAllowed(layout.width, layout.height)) return std::nullopt;
  const PictureSize stored{static_cast<int>(layout.width), static_cast<int>(layout.height)};
  // The shown size is chosen for the upright picture: 400 x 300 stored with swapped axes counts as
  // 300 x 400. The rows still arrive at the stored width.
  const PictureSize full = swap ? PictureSize{stored.height, stored.width} : stored;

  DecodedRows rows(stored, full, DecodedSize(full, request.shown), orientation);
  const AlphaBlend blend(request.background);
  const bool read = ConvertsItsSamples(layout)
                        ? ReadRows(tiff.get(), layout, blend, rows)
                        : ReadBands(tiff.get(), layout, orientation, blend, rows);
  if (!read) return std::nullopt;
  return rows.Finish();
}

}  // namespace gfx
