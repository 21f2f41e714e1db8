#include "show/load_picture_file.h"

#include <cstdint>
#include <vector>

#include "show/load_graphic_file.h"
#include "show/picture_preparation.h"
#include "show/size_rules.h"

namespace show {
namespace {

bool DecodeAndPrepare(const std::vector<std::uint8_t>& bytes, const std::string& extension,
                      const PresentationSettings& settings, const gfx::Rect& client,
                      SurfacePicture& surface) {
  const gfx::PictureSize surface_size{client.Width(), client.Height()};
  auto needed = [&](gfx::PictureSize full) { return NeededPixels(settings, surface_size, full); };
  auto picture = LoadGraphicData(bytes, extension, settings.Color, needed);
  if (!picture) return false;
  PreparePicture(std::move(*picture), settings, client, surface);
  return true;
}

}  // namespace

bool LoadPictureFile(const std::string& FileName, const PresentationSettings& settings,
                     const gfx::Rect& client, SurfacePicture& surface) {
  const auto bytes = ReadPictureBytes(FileName);
  return bytes && DecodeAndPrepare(*bytes, UpperExtension(FileName), settings, client, surface);
}

bool LoadScrambledPicture(const std::string& FileName, const PresentationSettings& settings,
                          const gfx::Rect& client, SurfacePicture& surface) {
  auto bytes = ReadPictureBytes(FileName);
  if (!bytes) return false;
  for (std::uint8_t& byte : *bytes) byte = static_cast<std::uint8_t>(~byte);
  return DecodeAndPrepare(*bytes, UpperExtension(FileName), settings, client, surface);
}

}  // namespace show
