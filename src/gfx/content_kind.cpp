/*
 * Names a file's kind from its signature without decoding anything: the fixed JPEG XL byte
 * patterns are tried first, then the brands of an ISO file type box, where an AVIF brand anywhere
 * outranks the HEIF ones.
 */
#include "gfx/content_kind.h"

#include <algorithm>
#include <cstring>

namespace gfx {
namespace {

// Compares exactly four bytes, as brands in the file have no terminating zero.
bool IsOneOf(const std::uint8_t* brand, std::initializer_list<const char*> brands) {
  return std::any_of(brands.begin(), brands.end(),
                     [&](const char* b) { return std::memcmp(brand, b, 4) == 0; });
}

}  // namespace

ContentKind ContentKindOf(const std::uint8_t* head, std::size_t size) {
  static const std::uint8_t kJxlContainer[12] = {0, 0, 0, 12, 'J', 'X', 'L', ' ', 0x0D, 0x0A, 0x87, 0x0A};
  if (size >= 2 && head[0] == 0xFF && head[1] == 0x0A) return ContentKind::Jxl;
  if (size >= 12 && std::memcmp(head, kJxlContainer, 12) == 0) return ContentKind::Jxl;
  if (size < 16 || std::memcmp(head + 4, "ftyp", 4) != 0) return ContentKind::Other;
  // The file type box: major brand, minor version, then compatible brands to the box's end.
  const std::size_t box = std::min<std::size_t>(
      size, std::size_t{head[0]} << 24 | std::size_t{head[1]} << 16 | head[2] << 8 | head[3]);
  bool heif = false;
  // A 24-byte box is read at 8, 16 and 20, which skips the minor version at 12.
  for (std::size_t at = 8; at + 4 <= box; at += at == 8 ? 8 : 4) {
    if (IsOneOf(head + at, {"avif", "avis"})) return ContentKind::Avif;
    heif = heif || IsOneOf(head + at, {"heic", "heix", "heim", "heis", "hevc", "hevx", "mif1",
                                       "msf1", "mif2"});
  }
  return heif ? ContentKind::Heif : ContentKind::Other;
}

}  // namespace gfx
