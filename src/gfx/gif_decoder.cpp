#include "gfx/gif_decoder.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include <gif_lib.h>

#include "gfx/colorref.h"
#include "gfx/decoded_rows.h"

namespace gfx {
namespace {

int ReadBytes(GifFileType* gif, GifByteType* out, int wanted) {
  auto* bytes = static_cast<PictureBytes*>(gif->UserData);
  return static_cast<int>(bytes->Read(out, static_cast<std::size_t>(wanted)));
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

std::optional<SizedPicture> DecodeGif(PictureBytes& bytes, const DecodeRequest& request) {
  int error = 0;
  GifHandle gif(DGifOpen(&bytes, ReadBytes, &error));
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

  const PictureSize full{static_cast<int>(width), static_cast<int>(height)};
  DecodedRows rows(full, full, DecodedSize(full, request.shown), 1);
  // Every index as the pixel it shows: the background where it is transparent, black past the
  // palette (damage; black is what such a pixel shows elsewhere too).
  const std::uint8_t fill[3] = {BlueOf(request.background), GreenOf(request.background),
                                RedOf(request.background)};
  std::uint8_t shows[256][3] = {};
  for (int index = 0; index < 256 && index < colors->ColorCount; ++index) {
    const GifColorType& c = colors->Colors[index];
    shows[index][0] = c.Blue;
    shows[index][1] = c.Green;
    shows[index][2] = c.Red;
  }
  if (transparent >= 0) std::memcpy(shows[transparent], fill, 3);
  std::vector<std::uint8_t> background(static_cast<std::size_t>(full.width) * 3);
  for (int x = 0; x < full.width; ++x) std::memcpy(&background[3 * x], fill, 3);
  auto put_row = [&](const GifPixelType* line) {
    std::uint8_t* row = rows.Next();
    if (!line) {
      std::copy(background.begin(), background.end(), row);
    } else {
      std::copy_n(background.begin(), 3 * frame.Left, row);
      std::uint8_t* out = row + 3 * frame.Left;
      for (int x = 0; x < frame.Width; ++x, out += 3) std::memcpy(out, shows[line[x]], 3);
      const std::size_t right = 3 * (static_cast<std::size_t>(frame.Left) + frame.Width);
      std::copy(background.begin() + static_cast<std::ptrdiff_t>(right), background.end(), row + right);
    }
    rows.Commit();
  };

  // An interlaced frame comes in four passes, so its lines are gathered before any row is
  // complete; a plain one goes out line by line.
  const std::size_t line_size = static_cast<std::size_t>(frame.Width);
  std::vector<GifPixelType> lines(frame.Interlace ? line_size * frame.Height : line_size);
  if (frame.Interlace) {
    static constexpr int kStart[] = {0, 4, 2, 1};
    static constexpr int kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
      for (int y = kStart[pass]; y < frame.Height; y += kStep[pass]) {
        if (DGifGetLine(gif.get(), lines.data() + y * line_size, frame.Width) == GIF_ERROR) {
          return std::nullopt;
        }
      }
    }
  }
  for (int y = 0; y < full.height; ++y) {
    const int frame_row = y - frame.Top;
    if (frame_row < 0 || frame_row >= frame.Height) {
      put_row(nullptr);
    } else if (frame.Interlace) {
      put_row(lines.data() + frame_row * line_size);
    } else {
      if (DGifGetLine(gif.get(), lines.data(), frame.Width) == GIF_ERROR) return std::nullopt;
      put_row(lines.data());
    }
  }
  return rows.Finish();
}

}  // namespace gfx
