#include "gfx/content/jxl_decoder.h"

#include <jxl/decode.h>
#include <jxl/thread_parallel_runner.h>

#include <algorithm>
#include <cstring>
#include <memory>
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

// The decoded picture, 8 or 16 bits a sample, three or four channels, row by row.
class WholePicture {
 public:
  WholePicture(const JxlBasicInfo& info, const JxlPixelFormat& format)
      : width_(info.xsize), channels_(format.num_channels), deep_(format.data_type == JXL_TYPE_UINT16),
        samples_(std::size_t{info.xsize} * info.ysize * channels_ * (deep_ ? 2 : 1)) {}

  void* Data() { return samples_.data(); }
  std::size_t Size() const { return samples_.size(); }

  // Row `y` as blue, green, red, alpha, samples of more than 8 bits rounded to 8.
  void BgraRow(std::size_t y, std::uint8_t* bgra) const {
    const std::size_t count = width_ * channels_;
    const std::uint8_t* bytes = samples_.data() + y * count * (deep_ ? 2 : 1);
    for (std::size_t x = 0; x < width_; ++x, bgra += 4) {
      std::uint8_t rgba[4] = {0, 0, 0, 255};
      for (std::size_t c = 0; c < channels_; ++c) {
        const std::size_t i = x * channels_ + c;
        if (deep_) {
          std::uint16_t v;
          std::memcpy(&v, bytes + 2 * i, 2);
          rgba[c] = static_cast<std::uint8_t>((v * 255u + 32767u) / 65535u);
        } else {
          rgba[c] = bytes[i];
        }
      }
      bgra[0] = rgba[2], bgra[1] = rgba[1], bgra[2] = rgba[0], bgra[3] = rgba[3];
    }
  }

 private:
  std::size_t width_, channels_;
  bool deep_;
  std::vector<std::uint8_t> samples_;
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
  std::optional<WholePicture> whole;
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
      // Deeper pictures come in 16 bits, so that they are rounded to 8 bits here, once.
      format.data_type = info.bits_per_sample > 8 ? JXL_TYPE_UINT16 : JXL_TYPE_UINT8;
    } else if (status == JXL_DEC_COLOR_ENCODING) {
      to_srgb = ProfileConversion(decoder.get(), info, format);
    } else if (status == JXL_DEC_NEED_IMAGE_OUT_BUFFER) {
      // libjxl keeps far more of its own when it hands the rows out one by one (its row
      // callback needs about twice the memory in all): it gets the picture's buffer whole.
      if (whole) return std::nullopt;  // a second frame before the first was whole
      whole.emplace(info, format);
      if (JxlDecoderSetImageOutBuffer(decoder.get(), &format, whole->Data(), whole->Size()) !=
          JXL_DEC_SUCCESS) {
        return std::nullopt;
      }
    } else if (status == JXL_DEC_FULL_IMAGE) {
      if (!whole) return std::nullopt;
      break;  // the first frame of an animation is enough
    } else {
      return std::nullopt;  // an error, or the end without a frame
    }
  }
  JxlDecoderReset(decoder.get());  // what libjxl holds goes before the rows are made
  const int orientation = static_cast<int>(info.orientation);
  const PictureSize stored{static_cast<int>(info.xsize), static_cast<int>(info.ysize)};
  const PictureSize full =
      OrientationSwapsAxes(orientation) ? PictureSize{stored.height, stored.width} : stored;
  DecodedRows rows(stored, full, DecodedSize(full, request.shown), orientation);
  const AlphaBlend blend(request.background);
  std::vector<std::uint8_t> bgra(std::size_t{4} * info.xsize);
  for (std::size_t y = 0; y < info.ysize; ++y) {
    whole->BgraRow(y, bgra.data());
    if (to_srgb) to_srgb->BgraRow(bgra.data(), stored.width);
    std::uint8_t* out = rows.Next();
    if (info.alpha_bits) {
      blend.BgraRow(bgra.data(), out, stored.width);
    } else {
      for (int x = 0; x < stored.width; ++x) std::copy_n(&bgra[4 * x], 3, out + 3 * x);
    }
    rows.Commit();
  }
  return rows.Finish();
}

}  // namespace gfx
