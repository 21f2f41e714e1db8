/*
 * Reads a BMP in two stages. ReadHeader checks the layout and reduces it to a Header with a
 * positive height, a row direction and a palette filled out to full size. DecodeBmp then seeks to
 * each stored row in display order, has ToBgr turn it into blue, green, red bytes and passes it to
 * DecodedRows, which builds the result. A failed check or short read gives an empty result, never
 * a partial picture.
 */
#include "gfx/bmp_decoder.h"

#include <cstdint>
#include <vector>

#include "gfx/decoded_rows.h"

namespace gfx {
namespace {

constexpr std::uint32_t kPlain = 0;      // BI_RGB
constexpr std::uint32_t kBitFields = 3;  // BI_BITFIELDS

// Starts at the highest byte, so the bytes 34 12 give 0x1234 whatever the byte order or alignment
// rules of the machine.
std::uint32_t Le(const std::uint8_t* p, int size) {
  std::uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

struct Header {
  std::uint32_t data = 0;  // where the rows begin
  int width = 0, height = 0;
  bool bottom_up = true;
  int bits = 0;
  std::vector<std::uint8_t> palette;  // blue, green, red of each entry
};

// The header of a layout this decoder reads; empty for any other.
std::optional<Header> ReadHeader(PictureBytes& bytes) {
  std::uint8_t head[14 + 124 + 12];
  // 18 bytes cover the file header and the size field of the info header, which tells how much
  // more to read.
  if (bytes.Read(head, 18) != 18 || head[0] != 'B' || head[1] != 'M') return std::nullopt;
  const std::uint32_t info = Le(head + 14, 4);
  if (info < 40 || info > 124) return std::nullopt;
  // A header of 40 bytes keeps its three masks after it.
  const std::uint32_t extra = info == 40 ? 12 : 0;
  // For a 40-byte header this reads 36 + 12 bytes, up to offset 66. The masks then start at offset
  // 54, where longer headers hold them too.
  if (bytes.Read(head + 18, info - 4 + extra) != info - 4 + extra) return std::nullopt;
  Header h;
  h.data = Le(head + 10, 4);
  const auto width = static_cast<std::int32_t>(Le(head + 18, 4));
  const auto height = static_cast<std::int32_t>(Le(head + 22, 4));
  h.bits = static_cast<int>(Le(head + 28, 2));
  const std::uint32_t compression = Le(head + 30, 4);
  // INT32_MIN is refused because the negation below would overflow.
  if (width <= 0 || height == 0 || height == INT32_MIN || Le(head + 26, 2) != 1) return std::nullopt;
  h.width = width;
  h.height = height < 0 ? -height : height;
  // A negative height marks rows stored top down: -480 means 480 rows, first row first.
  h.bottom_up = height > 0;
  if (compression == kBitFields) {
    // With these masks the bytes lie in the order blue, green, red, which ToBgr relies on when it
    // copies the first three.
    const bool usual = h.bits == 32 && Le(head + 54, 4) == 0xFF0000 && Le(head + 58, 4) == 0xFF00 &&
                       Le(head + 62, 4) == 0xFF;
    if (!usual) return std::nullopt;
  } else if (compression != kPlain || (h.bits != 1 && h.bits != 4 && h.bits != 8 &&
                                       h.bits != 24 && h.bits != 32)) {
    return std::nullopt;
  }
  if (h.bits <= 8) {
    std::uint32_t colours = Le(head + 46, 4);
    // Zero stands for a full palette, so 4 bits give 16 entries; larger counts are cut to what an
    // index can reach.
    if (colours == 0 || colours > (1u << h.bits)) colours = 1u << h.bits;
    std::vector<std::uint8_t> entries(4 * colours);
    // The read above may have run into the palette while fetching masks, hence the seek back to
    // its start.
    if (!bytes.Seek(14 + info) || bytes.Read(entries.data(), entries.size()) != entries.size()) {
      return std::nullopt;
    }
    // Indices past the palette show black.
    h.palette.assign(3u << h.bits, 0);
    // Entries take four bytes in the file; the fourth is dropped.
    for (std::uint32_t i = 0; i < colours; ++i) std::copy_n(&entries[4 * i], 3, &h.palette[3 * i]);
  }
  return h;
}

void ToBgr(const Header& h, const std::uint8_t* in, std::uint8_t* out) {
  if (h.bits == 24) {
    std::copy_n(in, 3 * h.width, out);
  } else if (h.bits == 32) {
    for (int x = 0; x < h.width; ++x) std::copy_n(in + 4 * x, 3, out + 3 * x);
  } else {
    const int per_byte = 8 / h.bits;
    const int mask = (1 << h.bits) - 1;
    for (int x = 0; x < h.width; ++x) {
      // The leftmost pixel sits in the highest bits. At 4 bits, x = 2 gives shift 4 and x = 3
      // gives shift 0, both from byte 1.
      const int shift = 8 - h.bits * (x % per_byte + 1);
      const int index = in[x / per_byte] >> shift & mask;
      std::copy_n(&h.palette[3 * index], 3, out + 3 * x);
    }
  }
}

}  // namespace

std::optional<SizedPicture> DecodeBmp(PictureBytes& bytes, const DecodeRequest& request) {
  const auto header = ReadHeader(bytes);
  if (!header || !PictureSizeAllowed(header->width, header->height)) return std::nullopt;
  const Header& h = *header;
  // Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3 words, 12
  // bytes.
  const std::size_t stride = (static_cast<std::size_t>(h.width) * h.bits + 31) / 32 * 4;
  // Refuses a file too short for its rows before the output is set up.
  if (h.data + stride * h.height > bytes.Size()) return std::nullopt;

  const PictureSize full{h.width, h.height};
  DecodedRows rows(full, full, DecodedSize(full, request.shown), 1);
  std::vector<std::uint8_t> stored(stride);
  for (int y = 0; y < h.height; ++y) {
    // Output runs from the top, so with 480 rows stored bottom up, y = 0 reads stored row 479.
    const int at = h.bottom_up ? h.height - 1 - y : y;
    if (!bytes.Seek(h.data + stride * at) || bytes.Read(stored.data(), stride) != stride) {
      return std::nullopt;
    }
    ToBgr(h, stored.data(), rows.Next());
    rows.Commit();
  }
  return rows.Finish();
}

}  // namespace gfx
