#include "gfx/content/jxl_decoder.h"

#include <jxl/decode.h>
#include <jxl/thread_parallel_runner.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "gfx/alpha_blend.h"
#include "gfx/decoded_rows.h"
#include "gfx/orientation.h"
#include "gfx/srgb_conversion.h"

namespace gfx {
namespace {

constexpr std::size_t kChunk = 64 * 1024;

struct DecoderDestroy { void operator()(JxlDecoder* d) const { JxlDecoderDestroy(d); } };
struct RunnerDestroy { void operator()(void* r) const { JxlThreadParallelRunnerDestroy(r); } };

// libjxl hands the picture over in pieces of rows, group by group and from several threads.
// Each row is gathered until it is whole; whole rows go on to the shown size in order, so that
// only the rows of the groups being decoded are held at full size.
class RowGatherer {
 public:
  RowGatherer(DecodedRows& rows, const JxlPixelFormat& format, const SrgbConversion* to_srgb,
              bool alpha, std::uint32_t background)
      : rows_(rows), format_(format), to_srgb_(to_srgb), alpha_(alpha), blend_(background) {}

  static void Take(void* self, size_t x, size_t y, size_t count, const void* pixels) {
    static_cast<RowGatherer*>(self)->Put(x, y, count, pixels);
  }

 private:
  struct Pending {
    std::vector<std::uint8_t> bgra;
    std::size_t filled = 0;
  };

  static std::uint8_t Rounded(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
  }

  void Put(size_t x, size_t y, size_t count, const void* pixels) {
    const std::size_t width = static_cast<std::size_t>(rows_.Width());
    const std::lock_guard lock(mutex_);
    if (y < next_ || x >= width || count > width - x) return;
    Pending& row = pending_[y];
    if (row.bgra.empty()) row.bgra.resize(4 * width);
    const std::size_t channels = format_.num_channels;
    std::uint8_t* out = row.bgra.data() + 4 * x;
    for (std::size_t i = 0; i < count; ++i, out += 4) {
      std::uint8_t rgba[4] = {0, 0, 0, 255};
      for (std::size_t c = 0; c < channels; ++c) {
        rgba[c] = format_.data_type == JXL_TYPE_FLOAT
                      ? Rounded(static_cast<const float*>(pixels)[i * channels + c])
                      : static_cast<const std::uint8_t*>(pixels)[i * channels + c];
      }
      out[0] = rgba[2], out[1] = rgba[1], out[2] = rgba[0], out[3] = rgba[3];
    }
    row.filled += count;
    // Rows come whole or in pieces that do not overlap: a row is done when all its pixels came.
    for (auto it = pending_.begin(); it != pending_.end() && it->first == next_ &&
                                     it->second.filled >= width;
         it = pending_.erase(it), ++next_) {
      Hand(it->second.bgra.data());
    }
  }

  void Hand(std::uint8_t* bgra) {
    const int width = rows_.Width();
    if (to_srgb_) to_srgb_->BgraRow(bgra, width);
    std::uint8_t* out = rows_.Next();
    if (alpha_) {
      blend_.BgraRow(bgra, out, width);
    } else {
      for (int x = 0; x < width; ++x) std::copy_n(bgra + 4 * x, 3, out + 3 * x);
    }
    rows_.Commit();
  }

  DecodedRows& rows_;
  JxlPixelFormat format_;
  const SrgbConversion* to_srgb_;
  bool alpha_;
  AlphaBlend blend_;
  std::mutex mutex_;
  std::map<std::size_t, Pending> pending_;
  std::size_t next_ = 0;
};

// The space the pixels come in: sRGB where libjxl can make it (pictures stored in its own
// perceptual space), else the picture's own, which is then converted.
std::unique_ptr<SrgbConversion> ProfileConversion(JxlDecoder* decoder, const JxlBasicInfo& info,
                                                  const JxlPixelFormat& format) {
  if (!info.uses_original_profile) {
    JxlColorEncoding srgb{};
    srgb.color_space = info.num_color_channels == 1 ? JXL_COLOR_SPACE_GRAY : JXL_COLOR_SPACE_RGB;
    srgb.white_point = JXL_WHITE_POINT_D65;
    srgb.primaries = JXL_PRIMARIES_SRGB;
    srgb.transfer_function = JXL_TRANSFER_FUNCTION_SRGB;
    srgb.rendering_intent = JXL_RENDERING_INTENT_PERCEPTUAL;
    JxlDecoderSetPreferredColorProfile(decoder, &srgb);
  }
  std::size_t size = 0;
  if (JxlDecoderGetICCProfileSize(decoder, &format, JXL_COLOR_PROFILE_TARGET_DATA, &size) !=
          JXL_DEC_SUCCESS || size == 0) {
    return nullptr;
  }
  std::vector<std::uint8_t> icc(size);
  if (JxlDecoderGetColorAsICCProfile(decoder, &format, JXL_COLOR_PROFILE_TARGET_DATA, icc.data(),
                                     icc.size()) != JXL_DEC_SUCCESS) {
    return nullptr;
  }
  return SrgbConversion::FromIcc(icc.data(), icc.size());
}

}  // namespace

std::optional<SizedPicture> DecodeJxl(PictureBytes& bytes, const DecodeRequest& request) {
  const std::unique_ptr<void, RunnerDestroy> runner(
      JxlThreadParallelRunnerCreate(nullptr, JxlThreadParallelRunnerDefaultNumWorkerThreads()));
  const std::unique_ptr<JxlDecoder, DecoderDestroy> decoder(JxlDecoderCreate(nullptr));
  if (!decoder || !runner ||
      JxlDecoderSubscribeEvents(decoder.get(), JXL_DEC_BASIC_INFO | JXL_DEC_COLOR_ENCODING |
                                                   JXL_DEC_FULL_IMAGE) != JXL_DEC_SUCCESS ||
      JxlDecoderSetParallelRunner(decoder.get(), JxlThreadParallelRunner, runner.get()) !=
          JXL_DEC_SUCCESS ||
      JxlDecoderSetKeepOrientation(decoder.get(), JXL_TRUE) != JXL_DEC_SUCCESS ||
      JxlDecoderSetUnpremultiplyAlpha(decoder.get(), JXL_TRUE) != JXL_DEC_SUCCESS) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> input;
  JxlBasicInfo info{};
  JxlPixelFormat format{3, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
  std::unique_ptr<SrgbConversion> to_srgb;
  std::optional<DecodedRows> rows;
  std::optional<RowGatherer> gatherer;
  for (;;) {
    const JxlDecoderStatus status = JxlDecoderProcessInput(decoder.get());
    if (status == JXL_DEC_NEED_MORE_INPUT) {
      // What libjxl has not taken yet stays in front of the next piece of the file.
      const std::size_t kept = JxlDecoderReleaseInput(decoder.get());
      input.erase(input.begin(), input.end() - static_cast<std::ptrdiff_t>(std::min(kept, input.size())));
      const std::size_t had = input.size();
      input.resize(had + kChunk);
      input.resize(had + bytes.Read(input.data() + had, kChunk));
      if (input.size() == had) return std::nullopt;  // cut short
      if (JxlDecoderSetInput(decoder.get(), input.data(), input.size()) != JXL_DEC_SUCCESS) {
        return std::nullopt;
      }
    } else if (status == JXL_DEC_BASIC_INFO) {
      if (JxlDecoderGetBasicInfo(decoder.get(), &info) != JXL_DEC_SUCCESS ||
          !PictureSizeAllowed(info.xsize, info.ysize)) {
        return std::nullopt;
      }
      format.num_channels = info.alpha_bits ? 4 : 3;
      // Deeper pictures come as floating point, so that they are rounded to 8 bits once.
      format.data_type = info.bits_per_sample > 8 ? JXL_TYPE_FLOAT : JXL_TYPE_UINT8;
    } else if (status == JXL_DEC_COLOR_ENCODING) {
      to_srgb = ProfileConversion(decoder.get(), info, format);
    } else if (status == JXL_DEC_NEED_IMAGE_OUT_BUFFER) {
      if (rows) return std::nullopt;  // a second frame before the first was whole
      const int orientation = static_cast<int>(info.orientation);
      const PictureSize stored{static_cast<int>(info.xsize), static_cast<int>(info.ysize)};
      const PictureSize full = OrientationSwapsAxes(orientation)
                                   ? PictureSize{stored.height, stored.width}
                                   : stored;
      rows.emplace(stored, full, DecodedSize(full, request.shown), orientation);
      gatherer.emplace(*rows, format, to_srgb.get(), info.alpha_bits != 0, request.background);
      if (JxlDecoderSetImageOutCallback(decoder.get(), &format, RowGatherer::Take,
                                        &*gatherer) != JXL_DEC_SUCCESS) {
        return std::nullopt;
      }
    } else if (status == JXL_DEC_FULL_IMAGE) {
      if (!rows) return std::nullopt;
      return rows->Finish();  // the first frame of an animation is enough
    } else {
      return std::nullopt;  // an error, or the end without a frame
    }
  }
}

}  // namespace gfx
