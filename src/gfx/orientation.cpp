/*
 * Reads the orientation tag out of an EXIF block with libexif and redraws a picture upright by it.
 * Reading falls back to 1, and turning hands a picture back unturned for anything outside 2 to 8,
 * so the one's result can go straight into the other.
 */
#include "gfx/orientation.h"

#include <libexif/exif-data.h>

#include <cstring>

namespace gfx {

int ExifOrientation(const std::uint8_t* exif, std::size_t size) {
  ExifData* data = exif_data_new();
  if (!data) return 1;
  // Read the tags as they are: the fix-ups of the library would add default entries.
  exif_data_unset_option(data, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
  exif_data_load_data(data, exif, static_cast<unsigned int>(size));
  int orientation = 1;
  if (ExifEntry* entry = exif_content_get_entry(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
      entry && entry->format == EXIF_FORMAT_SHORT && entry->components >= 1 && entry->size >= 2) {
    orientation = exif_get_short(entry->data, exif_data_get_byte_order(data));
  }
  // The entry belongs to this data, so its value is read before the release.
  exif_data_unref(data);
  return orientation >= 1 && orientation <= 8 ? orientation : 1;
}

Bitmap ApplyOrientation(const Bitmap& picture, int orientation) {
  if (orientation < 2 || orientation > 8) return picture;
  const int w = picture.Width();
  const int h = picture.Height();
  const bool swap = OrientationSwapsAxes(orientation);
  Bitmap turned(swap ? h : w, swap ? w : h);
  for (int y = 0; y < turned.Height(); ++y) {
    std::uint8_t* out = turned.Row(y);
    for (int x = 0; x < turned.Width(); ++x, out += 3) {
      // Each output pixel looks up its source. Under orientation 6 a 4 x 2 picture becomes 2 x 4,
      // and output (0, 0) takes source (0, 1), the bottom-left pixel.
      int sx = x, sy = y;
      switch (orientation) {
        case 2: sx = w - 1 - x; break;
        case 3: sx = w - 1 - x; sy = h - 1 - y; break;
        case 4: sy = h - 1 - y; break;
        case 5: sx = y; sy = x; break;
        case 6: sx = y; sy = h - 1 - x; break;
        case 7: sx = w - 1 - y; sy = h - 1 - x; break;
        case 8: sx = w - 1 - y; sy = x; break;
      }
      std::memcpy(out, picture.Row(sy) + sx * 3, 3);
    }
  }
  return turned;
}

}  // namespace gfx
