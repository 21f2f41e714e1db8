/*
 * Checks the 18-byte TGA header and the file's length, then seeks to each stored row in
 * top-to-bottom picture order. Rows go through DecodedRows, which brings them to the shown size;
 * 32-bit rows are blended with the background on the way.
 */
#include "gfx/tga_decoder.h"

#include <vector>

#include "gfx/alpha_blend.h"
#include "gfx/decoded_rows.h"

namespace gfx {

std::optional<SizedPicture> DecodeTga(PictureBytes& bytes, const DecodeRequest& request) {
  std::uint8_t head[18];
  if (bytes.Read(head, 18) != 18) return std::nullopt;
  const int id_length = head[0], colour_map = head[1], type = head[2];
  // Sizes are stored low byte first.
  const int width = head[12] | head[13] << 8, height = head[14] | head[15] << 8;
  const int bits = head[16], descriptor = head[17];
  const bool right_to_left = descriptor & 0x10, top_down = descriptor & 0x20;
  if (type != 2 || colour_map != 0 || (bits != 24 && bits != 32) || right_to_left ||
      !PictureSizeAllowed(width, height)) {
    return std::nullopt;
  }
  const int pixel_bytes = bits / 8;
  const std::size_t row_bytes = static_cast<std::size_t>(width) * pixel_bytes;
  const std::uint64_t data = 18 + id_length;
  // A file too short for all its rows is refused before the row buffers are made.
  if (data + row_bytes * height > bytes.Size()) return std::nullopt;

  const PictureSize full{width, height};
  DecodedRows rows(full, full, DecodedSize(full, request.shown), 1);
  const AlphaBlend blend(request.background);
  std::vector<std::uint8_t> stored(row_bytes);
  for (int y = 0; y < height; ++y) {
    // With 3 rows stored bottom up, y = 0 reads stored row 2.
    const int at = top_down ? y : height - 1 - y;
    if (!bytes.Seek(data + row_bytes * at) || bytes.Read(stored.data(), row_bytes) != row_bytes) {
      return std::nullopt;
    }
    if (bits == 32) {
      blend.BgraRow(stored.data(), rows.Next(), width);
    } else {
      // The file already holds blue, green, red, so the row is copied as it stands.
      std::copy_n(stored.data(), row_bytes, rows.Next());
    }
    rows.Commit();
  }
  return rows.Finish();
}

}  // namespace gfx
