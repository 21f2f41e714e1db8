#include "gfx/gif_decoder.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include <gif_lib.h>

#include "gfx/colorref.h"
#include "gfx/memory_reader.h"
#include "gfx/sized_picture.h"

namespace gfx {
namespace {

int ReadFromMemory(GifFileType* gif, GifByteType* out, int wanted) {
  auto* reader = static_cast<MemoryReader*>(gif->UserData);
  return static_cast<int>(reader->Take(out, static_cast<std::size_t>(wanted)));
}

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

// Reads records up to the first image descriptor; returns the transparent index of the
// graphic control block that precedes it (-1 for none), or false when no frame comes.
bool SkipToFirstFrame(GifFileType* gif, int* transparent) {
  *transparent = -1;
  for (;;) {
    GifRecordType type;
    if (DGifGetRecordType(gif, &type) == GIF_ERROR) return false;
    if (type == IMAGE_DESC_RECORD_TYPE) return DGifGetImageDesc(gif) != GIF_ERROR;
    if (type == TERMINATE_RECORD_TYPE) return false;
    if (type != EXTENSION_RECORD_TYPE) continue;
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
    if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
      *transparent = (block[1] & 0x01) ? block[4] : -1;
    }
    while (block) {
      if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
    }
  }
}

}  // namespace

std::optional<Bitmap> DecodeGif(const std::uint8_t* data, std::size_t size,
                                std::uint32_t background) {
  MemoryReader reader{data, size};
  int error = 0;
  GifHandle gif(DGifOpen(&reader, ReadFromMemory, &error));
  if (!gif) return std::nullopt;
  int transparent = -1;
  if (!SkipToFirstFrame(gif.get(), &transparent)) return std::nullopt;

  const GifImageDesc& frame = gif->Image;
  const ColorMapObject* colors = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
  if (!colors || frame.Width <= 0 || frame.Height <= 0 || frame.Left < 0 || frame.Top < 0) {
    return std::nullopt;
  }
  // The logical screen is the picture; a frame reaching past it widens it rather than being cut.
  const std::int64_t width = std::max<std::int64_t>(gif->SWidth, std::int64_t{frame.Left} + frame.Width);
  const std::int64_t height = std::max<std::int64_t>(gif->SHeight, std::int64_t{frame.Top} + frame.Height);
  if (!PictureSizeAllowed(width, height)) return std::nullopt;

  Bitmap picture(static_cast<int>(width), static_cast<int>(height));
  const std::uint8_t fill[3] = {BlueOf(background), GreenOf(background), RedOf(background)};
  for (int y = 0; y < picture.Height(); ++y) {
    std::uint8_t* row = picture.Row(y);
    for (int x = 0; x < picture.Width(); ++x) std::memcpy(row + 3 * x, fill, 3);
  }

  std::vector<GifPixelType> line(static_cast<std::size_t>(frame.Width));
  auto put_line = [&](int frame_row) {
    std::uint8_t* out = picture.Row(frame.Top + frame_row) + 3 * frame.Left;
    for (int x = 0; x < frame.Width; ++x, out += 3) {
      const int index = line[x];
      if (index == transparent) continue;
      // An index past the palette is damage; black is what such a pixel shows elsewhere too.
      if (index >= colors->ColorCount) {
        out[0] = out[1] = out[2] = 0;
        continue;
      }
      const GifColorType& c = colors->Colors[index];
      out[0] = c.Blue;
      out[1] = c.Green;
      out[2] = c.Red;
    }
  };
  if (frame.Interlace) {
    static constexpr int kStart[] = {0, 4, 2, 1};
    static constexpr int kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
      for (int y = kStart[pass]; y < frame.Height; y += kStep[pass]) {
        if (DGifGetLine(gif.get(), line.data(), frame.Width) == GIF_ERROR) return std::nullopt;
        put_line(y);
      }
    }
  } else {
    for (int y = 0; y < frame.Height; ++y) {
      if (DGifGetLine(gif.get(), line.data(), frame.Width) == GIF_ERROR) return std::nullopt;
      put_line(y);
    }
  }
  return picture;
}

}  // namespace gfx
