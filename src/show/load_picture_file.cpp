/*
 * Turns a picture file into a picture ready for a surface: the bytes are decoded with the file's
 * extension as a hint, then prepared for the client area. A file stored inverted takes the same
 * path behind a reader that flips the bytes as they are read, so decoding and preparation exist
 * only once.
 */
#include "show/load_picture_file.h"

#include <cstdint>

#include "gfx/file_bytes.h"
#include "show/load_graphic_file.h"
#include "show/picture_preparation.h"
#include "show/size_rules.h"

namespace show {
namespace {

// A file stored with every byte inverted, read back plain as the decoder goes.
class InvertedBytes final : public gfx::PictureBytes {
 public:
  explicit InvertedBytes(gfx::PictureBytes& stored) : stored_(stored) {}

  std::size_t Read(void* out, std::size_t wanted) override {
    const std::size_t count = stored_.Read(out, wanted);
    auto* bytes = static_cast<std::uint8_t*>(out);
    // Inverting twice gives the original, so a stored 0x27 reads as 0xD8. Only the bytes delivered
    // are flipped; after a short read the rest of the buffer is left alone. Each byte stands by
    // itself, which is why Seek needs no adjustment.
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(~bytes[i]);
    return count;
  }
  bool Seek(std::uint64_t position) override { return stored_.Seek(position); }
  std::uint64_t Position() const override { return stored_.Position(); }
  std::uint64_t Size() const override { return stored_.Size(); }

 private:
  // Borrowed, not owned: the stored reader must outlive this wrapper.
  gfx::PictureBytes& stored_;
};

bool DecodeAndPrepare(gfx::PictureBytes& bytes, const std::string& extension,
                      const PresentationSettings& settings, const gfx::Rect& client,
                      SurfacePicture& surface) {
  const gfx::PictureSize surface_size{client.Width(), client.Height()};
  // Holds references to the settings and the local surface size, so it must not be kept beyond
  // this call.
  auto shown = [&](gfx::PictureSize full) { return ShownSize(settings, surface_size, full); };
  auto picture = LoadGraphic(bytes, extension, settings.Color, shown);
  // Leaving before PreparePicture is what keeps the old surface after a failed decode.
  if (!picture) return false;
  PreparePicture(std::move(*picture), settings, client, surface);
  return true;
}

}  // namespace

bool LoadPictureFile(const std::string& FileName, const PresentationSettings& settings,
                     const gfx::Rect& client, SurfacePicture& surface) {
  const auto bytes = gfx::FileBytes::Open(FileName);
  return bytes && DecodeAndPrepare(*bytes, UpperExtension(FileName), settings, client, surface);
}

bool LoadScrambledPicture(const std::string& FileName, const PresentationSettings& settings,
                          const gfx::Rect& client, SurfacePicture& surface) {
  const auto stored = gfx::FileBytes::Open(FileName);
  if (!stored) return false;
  InvertedBytes bytes(*stored);
  return DecodeAndPrepare(bytes, UpperExtension(FileName), settings, client, surface);
}

}  // namespace show
