#include "gfx/pnm_decoder.h"

#include <cctype>
#include <vector>

#include "gfx/decoded_rows.h"

namespace gfx {
namespace {

// The next number of the header: white space and comments (from # to the end of the line)
// before it are skipped; the one white space character after it is read too. -1 when there is
// none or it is out of reach.
long HeaderNumber(PictureBytes& bytes) {
  std::uint8_t c = 0;
  for (;;) {
    if (bytes.Read(&c, 1) != 1) return -1;
    if (c == '#') {
      while (c != '\n' && c != '\r') {
        if (bytes.Read(&c, 1) != 1) return -1;
      }
    } else if (!std::isspace(c)) {
      break;
    }
  }
  long value = 0;
  while (std::isdigit(c)) {
    value = value * 10 + (c - '0');
    if (value > 1'000'000) return -1;
    if (bytes.Read(&c, 1) != 1) return -1;
  }
  return std::isspace(c) ? value : -1;
}

}  // namespace

std::optional<SizedPicture> DecodePnm(PictureBytes& bytes, const DecodeRequest& request) {
  std::uint8_t magic[2];
  if (bytes.Read(magic, 2) != 2 || magic[0] != 'P' || (magic[1] != '5' && magic[1] != '6')) {
    return std::nullopt;
  }
  const int channels = magic[1] == '6' ? 3 : 1;
  const long width = HeaderNumber(bytes);
  const long height = HeaderNumber(bytes);
  if (HeaderNumber(bytes) != 255 || !PictureSizeAllowed(width, height)) return std::nullopt;
  const std::size_t row_bytes = static_cast<std::size_t>(width) * channels;
  if (bytes.Position() + row_bytes * height > bytes.Size()) return std::nullopt;

  const PictureSize full{static_cast<int>(width), static_cast<int>(height)};
  DecodedRows rows(full, full, DecodedSize(full, request.shown), 1);
  std::vector<std::uint8_t> stored(row_bytes);
  for (long y = 0; y < height; ++y) {
    if (bytes.Read(stored.data(), row_bytes) != row_bytes) return std::nullopt;
    std::uint8_t* out = rows.Next();
    for (long x = 0; x < width; ++x, out += 3) {
      const std::uint8_t* in = stored.data() + channels * x;
      out[0] = in[channels - 1];  // blue: the last sample of RGB, the only one of gray
      out[1] = in[channels / 2];
      out[2] = in[0];
    }
    rows.Commit();
  }
  return rows.Finish();
}

}  // namespace gfx
