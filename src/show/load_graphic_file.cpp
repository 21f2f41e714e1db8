#include "show/load_graphic_file.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "gfx/gif_decoder.h"
#include "gfx/jpeg_decoder.h"
#include "gfx/png_decoder.h"
#include "show/qt_picture_decoder.h"

namespace show {
namespace {

// No picture within the pixel bound comes near this as a file.
constexpr std::int64_t kMaxPictureFileBytes = 512LL * 1024 * 1024;

gfx::SizedPicture FullSize(gfx::Bitmap pixels) {
  gfx::SizedPicture picture{std::move(pixels), 0, 0};
  picture.width = picture.pixels.Width();
  picture.height = picture.pixels.Height();
  return picture;
}

}  // namespace

std::string UpperExtension(const std::string& file_name) {
  const std::size_t dot = file_name.find_last_of('.');
  const std::size_t separator = file_name.find_last_of("/\\");
  if (dot == std::string::npos || (separator != std::string::npos && dot < separator)) return {};
  std::string extension = file_name.substr(dot);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return extension;
}

std::optional<gfx::SizedPicture> LoadGraphicData(const std::vector<std::uint8_t>& bytes,
                                                 const std::string& extension,
                                                 std::uint32_t Color,
                                                 const gfx::NeededSize& needed) {
  if (extension == ".JPG" || extension == ".JPEG") {
    return gfx::DecodeJpeg(bytes.data(), bytes.size(), needed);
  }
  std::optional<gfx::Bitmap> pixels;
  if (extension == ".GIF") {
    pixels = gfx::DecodeGif(bytes.data(), bytes.size(), Color);
  } else if (extension == ".PNG") {
    pixels = gfx::DecodePng(bytes.data(), bytes.size(), Color);
  } else {
    const std::string format = extension.empty() ? std::string() : extension.substr(1);
    const auto flatten = extension == ".BMP" ? std::nullopt : std::optional<std::uint32_t>(Color);
    pixels = DecodeWithQt(bytes.data(), bytes.size(), format, flatten);
  }
  if (!pixels) return std::nullopt;
  return FullSize(std::move(*pixels));
}

std::optional<std::vector<std::uint8_t>> ReadPictureBytes(const std::string& file_name) {
  std::ifstream file(file_name, std::ios::binary | std::ios::ate);
  if (!file) return std::nullopt;
  const std::streamoff size = file.tellg();
  if (size < 0 || size > kMaxPictureFileBytes) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  file.seekg(0);
  if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
  return bytes;
}

std::optional<gfx::SizedPicture> LoadGraphicFile(const std::string& FileName, std::uint32_t Color,
                                                 const gfx::NeededSize& needed) {
  const auto bytes = ReadPictureBytes(FileName);
  if (!bytes) return std::nullopt;
  return LoadGraphicData(*bytes, UpperExtension(FileName), Color, needed);
}

}  // namespace show
