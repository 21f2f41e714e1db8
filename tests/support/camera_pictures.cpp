#include "camera_pictures.h"

#include <avif/avif.h>
#include <jxl/encode.h>
#include <libheif/heif.h>

#include <cstring>
#include <stdexcept>

namespace test_pictures {
namespace {

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("cannot write the test picture: ") + what);
}
void Check(heif_error error) { Check(error.code == heif_error_Ok, error.message); }

heif_error AppendHeif(heif_context*, const void* data, size_t size, void* out) {
  auto* bytes = static_cast<Bytes*>(out);
  bytes->insert(bytes->end(), static_cast<const std::uint8_t*>(data),
                static_cast<const std::uint8_t*>(data) + size);
  return {heif_error_Ok, heif_suberror_Unspecified, ""};
}

// The TIFF structure of an EXIF block (what follows "Exif\0\0") holding an orientation.
Bytes ExifTiff(int orientation) {
  return {'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1,
          0, static_cast<std::uint8_t>(orientation), 0, 0, 0, 0, 0, 0};
}

}  // namespace

DeepPicture Deep(const RgbPicture& picture, const std::vector<std::uint8_t>& alpha) {
  DeepPicture deep{picture.width, picture.height, 8, {}, {alpha.begin(), alpha.end()}};
  for (const Rgb& c : picture.pixels) deep.rgb.insert(deep.rgb.end(), {c.r, c.g, c.b});
  return deep;
}

Bytes EncodeHeic(const DeepPicture& picture, const CameraOptions& options) {
  heif_context* context = heif_context_alloc();
  heif_encoder* encoder = nullptr;
  Check(heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder));
  if (options.lossless) {
    Check(heif_encoder_set_lossless(encoder, 1));
    Check(heif_encoder_set_parameter_string(encoder, "chroma", "444"));
  } else {
    Check(heif_encoder_set_lossy_quality(encoder, 92));
  }
  const bool alpha = !picture.alpha.empty();
  const bool deep = picture.depth > 8;
  const heif_chroma chroma = deep ? (alpha ? heif_chroma_interleaved_RRGGBBAA_LE : heif_chroma_interleaved_RRGGBB_LE)
                                  : (alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB);
  heif_image* image = nullptr;
  Check(heif_image_create(picture.width, picture.height, heif_colorspace_RGB, chroma, &image));
  Check(heif_image_add_plane(image, heif_channel_interleaved, picture.width, picture.height, picture.depth));
  int stride = 0;
  std::uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
  const int channels = alpha ? 4 : 3;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * picture.width + x;
      for (int c = 0; c < channels; ++c) {
        const std::uint16_t v = c < 3 ? picture.rgb[3 * at + c] : picture.alpha[at];
        const std::size_t column = static_cast<std::size_t>(x) * channels + c;
        if (deep) {
          std::memcpy(plane + y * stride + 2 * column, &v, 2);  // little-endian, as the chroma says
        } else {
          plane[y * stride + column] = static_cast<std::uint8_t>(v);
        }
      }
    }
  }
  if (!options.icc.empty()) {
    Check(heif_image_set_raw_color_profile(image, "prof", options.icc.data(), options.icc.size()));
  }
  heif_encoding_options* encoding = heif_encoding_options_alloc();
  encoding->image_orientation = static_cast<heif_orientation>(options.orientation);
  heif_color_profile_nclx* nclx = heif_nclx_color_profile_alloc();
  if (options.lossless) {
    // Lossless HEVC keeps RGB as GBR planes: no conversion to YCbCr that could round.
    Check(heif_nclx_color_profile_set_matrix_coefficients(nclx, heif_matrix_coefficients_RGB_GBR));
    nclx->full_range_flag = 1;
    encoding->output_nclx_profile = nclx;
  }
  heif_image_handle* handle = nullptr;
  Check(heif_context_encode_image(context, image, encoder, encoding, &handle));
  if (options.exif_orientation) {
    const Bytes exif = ExifTiff(options.exif_orientation);
    Check(heif_context_add_exif_metadata(context, handle, exif.data(), static_cast<int>(exif.size())));
  }
  Bytes out;
  heif_writer writer{1, AppendHeif};
  Check(heif_context_write(context, &writer, &out));
  heif_image_handle_release(handle);
  heif_nclx_color_profile_free(nclx);
  heif_encoding_options_free(encoding);
  heif_image_release(image);
  heif_encoder_release(encoder);
  heif_context_free(context);
  return out;
}

Bytes EncodeAvif(const DeepPicture& picture, const CameraOptions& options) {
  const bool alpha = !picture.alpha.empty();
  avifImage* image = avifImageCreate(static_cast<uint32_t>(picture.width), static_cast<uint32_t>(picture.height),
                                     static_cast<uint32_t>(picture.depth),
                                     options.lossless ? AVIF_PIXEL_FORMAT_YUV444 : AVIF_PIXEL_FORMAT_YUV420);
  image->yuvRange = AVIF_RANGE_FULL;
  if (options.lossless) image->matrixCoefficients = AVIF_MATRIX_COEFFICIENTS_IDENTITY;
  avifRGBImage rgb;
  avifRGBImageSetDefaults(&rgb, image);
  rgb.format = alpha ? AVIF_RGB_FORMAT_RGBA : AVIF_RGB_FORMAT_RGB;
  avifRGBImageAllocatePixels(&rgb);
  const int channels = alpha ? 4 : 3;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * picture.width + x;
      for (int c = 0; c < channels; ++c) {
        const std::uint16_t v = c < 3 ? picture.rgb[3 * at + c] : picture.alpha[at];
        const std::size_t column = static_cast<std::size_t>(x) * channels + c;
        if (picture.depth > 8) {
          std::memcpy(rgb.pixels + y * rgb.rowBytes + 2 * column, &v, 2);
        } else {
          rgb.pixels[y * rgb.rowBytes + column] = static_cast<std::uint8_t>(v);
        }
      }
    }
  }
  Check(avifImageRGBToYUV(image, &rgb) == AVIF_RESULT_OK, "RGB to YUV");
  avifRGBImageFreePixels(&rgb);
  if (!options.icc.empty()) avifImageSetProfileICC(image, options.icc.data(), options.icc.size());
  // The turn and mirror that HEIF's boxes write for the orientation.
  static const int kTransforms[9][2] = {{0, -1}, {0, -1}, {0, 1}, {2, -1}, {0, 0},
                                        {1, 0},  {3, -1}, {1, 1}, {1, -1}};
  const auto [turns, mirror] = kTransforms[options.orientation];
  if (turns) {
    image->transformFlags |= AVIF_TRANSFORM_IROT;
    image->irot.angle = static_cast<uint8_t>(turns);
  }
  if (mirror >= 0) {
    image->transformFlags |= AVIF_TRANSFORM_IMIR;
    image->imir.mode = static_cast<uint8_t>(mirror);
  }
  avifEncoder* encoder = avifEncoderCreate();
  encoder->speed = 9;
  const int quantizer = options.lossless ? AVIF_QUANTIZER_LOSSLESS : 8;
  encoder->minQuantizer = encoder->maxQuantizer = quantizer;
  encoder->minQuantizerAlpha = encoder->maxQuantizerAlpha = quantizer;
  avifRWData out = AVIF_DATA_EMPTY;
  Check(avifEncoderWrite(encoder, image, &out) == AVIF_RESULT_OK, "AV1 encoding");
  Bytes bytes(out.data, out.data + out.size);
  avifRWDataFree(&out);
  avifEncoderDestroy(encoder);
  avifImageDestroy(image);
  return bytes;
}

Bytes EncodeJxl(const DeepPicture& picture, const CameraOptions& options) {
  JxlEncoder* encoder = JxlEncoderCreate(nullptr);
  const bool alpha = !picture.alpha.empty();
  JxlBasicInfo info;
  JxlEncoderInitBasicInfo(&info);
  info.xsize = static_cast<uint32_t>(picture.width);
  info.ysize = static_cast<uint32_t>(picture.height);
  info.bits_per_sample = static_cast<uint32_t>(picture.depth);
  info.num_color_channels = 3;
  info.alpha_bits = alpha ? info.bits_per_sample : 0;
  info.num_extra_channels = alpha ? 1 : 0;
  info.orientation = static_cast<JxlOrientation>(options.orientation);
  info.uses_original_profile = options.lossless ? JXL_TRUE : JXL_FALSE;
  Check(JxlEncoderSetBasicInfo(encoder, &info) == JXL_ENC_SUCCESS, "basic info");
  if (!options.icc.empty()) {
    Check(JxlEncoderSetICCProfile(encoder, options.icc.data(), options.icc.size()) == JXL_ENC_SUCCESS, "ICC");
  } else {
    JxlColorEncoding srgb;
    JxlColorEncodingSetToSRGB(&srgb, JXL_FALSE);
    Check(JxlEncoderSetColorEncoding(encoder, &srgb) == JXL_ENC_SUCCESS, "colour encoding");
  }
  JxlEncoderFrameSettings* settings = JxlEncoderFrameSettingsCreate(encoder, nullptr);
  JxlEncoderFrameSettingsSetOption(settings, JXL_ENC_FRAME_SETTING_EFFORT, 3);
  if (options.lossless) {
    JxlEncoderSetFrameLossless(settings, JXL_TRUE);
  } else {
    JxlEncoderSetFrameDistance(settings, 0.5f);
  }
  // Samples of more than 8 bits go in as 16-bit words over their whole range.
  const bool deep = picture.depth > 8;
  const std::size_t channels = alpha ? 4 : 3;
  const std::uint32_t top = (1u << picture.depth) - 1;
  std::vector<std::uint8_t> bytes8;
  std::vector<std::uint16_t> words;
  for (std::size_t at = 0; at < static_cast<std::size_t>(picture.width) * picture.height; ++at) {
    for (std::size_t c = 0; c < channels; ++c) {
      const std::uint32_t v = c < 3 ? picture.rgb[3 * at + c] : picture.alpha[at];
      if (deep) {
        words.push_back(static_cast<std::uint16_t>((v * 65535 + top / 2) / top));
      } else {
        bytes8.push_back(static_cast<std::uint8_t>(v));
      }
    }
  }
  const JxlPixelFormat format{static_cast<uint32_t>(channels), deep ? JXL_TYPE_UINT16 : JXL_TYPE_UINT8,
                              JXL_NATIVE_ENDIAN, 0};
  const void* pixels = deep ? static_cast<const void*>(words.data()) : bytes8.data();
  const std::size_t size = deep ? words.size() * 2 : bytes8.size();
  Check(JxlEncoderAddImageFrame(settings, &format, pixels, size) == JXL_ENC_SUCCESS, "frame");
  JxlEncoderCloseInput(encoder);
  Bytes out(64 * 1024);
  std::uint8_t* next = out.data();
  std::size_t left = out.size();
  JxlEncoderStatus status;
  while ((status = JxlEncoderProcessOutput(encoder, &next, &left)) == JXL_ENC_NEED_MORE_OUTPUT) {
    const std::size_t used = static_cast<std::size_t>(next - out.data());
    out.resize(out.size() * 2);
    next = out.data() + used;
    left = out.size() - used;
  }
  Check(status == JXL_ENC_SUCCESS, "encoding");
  out.resize(static_cast<std::size_t>(next - out.data()));
  JxlEncoderDestroy(encoder);
  return out;
}

}  // namespace test_pictures
