/*
 * Feeds the opening bytes of small made-up files to gfx::ContentKindOf and checks which format it
 * names. FileType builds the box that HEIF, AVIF and MP4 files start with; the other heads are
 * written out byte by byte.
 */
#include "gfx/content_kind.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using gfx::ContentKind;

// A file type box with its major brand and compatible brands, as the files start.
std::string FileType(const std::string& major, const std::string& compatible) {
  // The explicit length keeps the four zero bytes, which a plain literal would lose.
  const std::string body = "ftyp" + major + std::string("\0\0\0\0", 4) + compatible;
  // The size counts its own four bytes: "heic" with "mif1heic" gives 20 + 4 = 24. Only the lowest
  // byte is written, so a box must stay below 256 bytes.
  const std::size_t size = body.size() + 4;
  return std::string{'\0', '\0', '\0', static_cast<char>(size)} + body + "meta";
}

// A brand counts only inside the box: "isom" alone makes 16 bytes, so the "avif" after "meta" is
// ignored. The cut head holds its major brand whole, yet has 14 of the 20 bytes its size claims
// and gives Other.
TEST(ContentKind, BrandsAndSignaturesNameTheFormat) {
  const struct {
    const char* what;
    std::string head;
    ContentKind kind;
  } cases[] = {
      {"HEIC from a phone", FileType("heic", "mif1heic"), ContentKind::Heif},
      {"HEIF image collection", FileType("mif1", "heic"), ContentKind::Heif},
      {"10-bit HEIC", FileType("heix", "mif1"), ContentKind::Heif},
      {"AVIF", FileType("avif", "mif1miafMA1A"), ContentKind::Avif},
      {"AVIF named by a compatible brand only", FileType("mif1", "miafavif"), ContentKind::Avif},
      {"AVIF sequence", FileType("avis", "msf1"), ContentKind::Avif},
      {"MP4 video", FileType("isom", "iso2mp41"), ContentKind::Other},
      {"a brand past the box's end", FileType("isom", "") + "avif", ContentKind::Other},
      {"JPEG XL codestream", std::string("\xFF\x0A\x00\x00", 4), ContentKind::Jxl},
      {"JPEG XL container", std::string("\0\0\0\x0CJXL \x0D\x0A\x87\x0A", 12), ContentKind::Jxl},
      {"JPEG", std::string("\xFF\xD8\xFF\xE0", 4), ContentKind::Other},
      {"cut inside the box", FileType("heic", "mif1").substr(0, 14), ContentKind::Other},
      {"empty", std::string(), ContentKind::Other},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(gfx::ContentKindOf(reinterpret_cast<const std::uint8_t*>(c.head.data()), c.head.size()), c.kind)
        << c.what;
  }
}

}  // namespace
