/*
 * Decodes the primary image of a HEIF file into a picture of the shown size. libheif pulls the
 * bytes through kReader, whose callbacks get the PictureBytes back as an untyped pointer.
 * DecodeHeif decodes to the codec's own layout, ColourDescription and ProfileConversion find out
 * what the colours mean, and PlanesOf describes the planes for PictureFromPlanes. Those planes
 * still belong to the decoded image, which therefore has to outlive that last call. A decoding
 * step that fails gives no picture, while a missing colour description only leads to defaults.
 */
#include "gfx/content/heif_decoder.h"

#include <libheif/heif.h>

#include <memory>
#include <vector>

#include "gfx/content/planes_picture.h"
#include "gfx/srgb_conversion.h"

namespace gfx {
namespace {

// libheif reads the boxes and then each image's data where it lies, straight from the file.
int64_t Position(void* bytes) { return static_cast<int64_t>(static_cast<PictureBytes*>(bytes)->Position()); }
// libheif expects 0 for success. It asks for an exact number of bytes, so a short read counts as a
// failure.
int Read(void* data, size_t size, void* bytes) {
  return static_cast<PictureBytes*>(bytes)->Read(data, size) == size ? 0 : -1;
}
// A negative position is refused before the cast, which would turn it into a huge offset.
int Seek(int64_t position, void* bytes) {
  return position >= 0 && static_cast<PictureBytes*>(bytes)->Seek(static_cast<std::uint64_t>(position)) ? 0 : -1;
}
// The file is there in full and does not grow, so the answer is known at once: a size up to and
// including the file's own is reached, a larger one lies beyond the end.
heif_reader_grow_status WaitForSize(int64_t size, void* bytes) {
  return size >= 0 && static_cast<std::uint64_t>(size) <= static_cast<PictureBytes*>(bytes)->Size()
             ? heif_reader_grow_status_size_reached
             : heif_reader_grow_status_size_beyond_eof;
}
// The 1 is the version of the callback table, and the four functions follow in the order libheif
// declares them. The context keeps using the table after the call that takes it, so it has static
// lifetime.
const heif_reader kReader{1, Position, Read, Seek, WaitForSize};

struct ContextFree { void operator()(heif_context* c) const { heif_context_free(c); } };
struct HandleRelease { void operator()(heif_image_handle* h) const { heif_image_handle_release(h); } };
struct ImageRelease { void operator()(heif_image* i) const { heif_image_release(i); } };
struct OptionsFree { void operator()(heif_decoding_options* o) const { heif_decoding_options_free(o); } };
struct NclxFree { void operator()(heif_color_profile_nclx* n) const { heif_nclx_color_profile_free(n); } };
using Nclx = std::unique_ptr<heif_color_profile_nclx, NclxFree>;

bool Ok(heif_error error) { return error.code == heif_error_Ok; }

// The picture's colour description: from the decoded image (which carries the stream's own
// where the file has none), else from the file's item; null when neither says.
Nclx ColourDescription(const heif_image* image, const heif_image_handle* handle) {
  // Both calls hand over a description that the caller must free, hence the wrapping in Nclx right
  // away.
  heif_color_profile_nclx* nclx = nullptr;
  if (Ok(heif_image_get_nclx_color_profile(image, &nclx)) && nclx) return Nclx(nclx);
  if (Ok(heif_image_handle_get_nclx_color_profile(handle, &nclx)) && nclx) return Nclx(nclx);
  return nullptr;
}

// An ICC profile goes first. When there is none, or its bytes are empty or can't be read, the
// primaries of the description decide. Null means that the colours are shown without conversion.
std::unique_ptr<SrgbConversion> ProfileConversion(const heif_image_handle* handle,
                                                  const heif_color_profile_nclx* nclx) {
  const heif_color_profile_type type = heif_image_handle_get_color_profile_type(handle);
  if (type == heif_color_profile_type_prof || type == heif_color_profile_type_rICC) {
    std::vector<std::uint8_t> icc(heif_image_handle_get_raw_color_profile_size(handle));
    if (!icc.empty() && Ok(heif_image_handle_get_raw_color_profile(handle, icc.data()))) {
      return SrgbConversion::FromIcc(icc.data(), icc.size());
    }
  }
  return nclx ? SrgbConversion::FromPrimaries(nclx->color_primaries) : nullptr;
}

// The decoded image's planes as they are: YCbCr at its chroma layout, gray, or planar RGB.
std::optional<YcbcrPlanes> PlanesOf(const heif_image* image, const heif_color_profile_nclx* nclx) {
  YcbcrPlanes planes;
  const heif_colorspace space = heif_image_get_colorspace(image);
  const bool rgb = space == heif_colorspace_RGB;
  // RGB planes are put in the order green, blue, red, because YcbcrRows takes matrix 0 to mean
  // green in the place of Y, blue in that of Cb and red in that of Cr.
  const heif_channel channels[3] = {rgb ? heif_channel_G : heif_channel_Y,
                                    rgb ? heif_channel_B : heif_channel_Cb,
                                    rgb ? heif_channel_R : heif_channel_Cr};
  const int count = space == heif_colorspace_monochrome ? 1 : 3;
  // A count of 1 stands for monochrome here, so this turns away only colour spaces other than the
  // three handled.
  if (space != heif_colorspace_YCbCr && !rgb && count != 1) return std::nullopt;
  planes.width = heif_image_get_width(image, channels[0]);
  planes.height = heif_image_get_height(image, channels[0]);
  planes.depth = heif_image_get_bits_per_pixel_range(image, channels[0]);
  // The image's own size: a grid may describe another than the file's size property says.
  if (!PictureSizeAllowed(planes.width, planes.height) || planes.depth < 8 || planes.depth > 16) {
    return std::nullopt;
  }
  for (int c = 0; c < count; ++c) {
    int stride = 0;
    planes.plane[c] = heif_image_get_plane_readonly(image, channels[c], &stride);
    planes.stride[c] = stride;
    // YcbcrPlanes has a single depth for its colour planes, so planes of differing depths can't be
    // described and are refused.
    if (!planes.plane[c] || heif_image_get_bits_per_pixel_range(image, channels[c]) != planes.depth) {
      return std::nullopt;
    }
  }
  if (count == 3) {
    const int chroma_width = heif_image_get_width(image, channels[1]);
    const int chroma_height = heif_image_get_height(image, channels[1]);
    // The shifts come from the real plane sizes, and the test below makes sure that the last
    // column and row still fall inside the chroma planes. With a width of 5 and a chroma width of
    // 3, the shift is 1 and the last column reads sample 4 >> 1 = 2, which exists; a chroma width
    // of 2 would be refused.
    planes.chroma_shift_x = chroma_width < planes.width ? 1 : 0;
    planes.chroma_shift_y = chroma_height < planes.height ? 1 : 0;
    if (((planes.width - 1) >> planes.chroma_shift_x) >= chroma_width ||
        ((planes.height - 1) >> planes.chroma_shift_y) >= chroma_height ||
        heif_image_get_width(image, channels[2]) != chroma_width ||
        heif_image_get_height(image, channels[2]) != chroma_height) {
      return std::nullopt;
    }
  }
  // Planar RGB is GBR in the matrix's terms, whatever the description says.
  planes.matrix = rgb ? 0 : nclx ? nclx->matrix_coefficients : 6;
  // Without a description the samples count as full range, along with matrix 6 above.
  planes.full_range = rgb || !nclx || nclx->full_range_flag != 0;
  if (heif_image_has_channel(image, heif_channel_Alpha)) {
    int stride = 0;
    planes.alpha = heif_image_get_plane_readonly(image, heif_channel_Alpha, &stride);
    planes.alpha_stride = stride;
    planes.alpha_depth = heif_image_get_bits_per_pixel_range(image, heif_channel_Alpha);
    // Alpha may have a depth of its own, but its plane must cover the whole picture, since rows
    // read it at the same x and y as the first plane.
    if (!planes.alpha || planes.alpha_depth < 8 || planes.alpha_depth > 16 ||
        heif_image_get_width(image, heif_channel_Alpha) < planes.width ||
        heif_image_get_height(image, heif_channel_Alpha) < planes.height) {
      return std::nullopt;
    }
  }
  return planes;
}

}  // namespace

std::optional<SizedPicture> DecodeHeif(PictureBytes& bytes, const DecodeRequest& request) {
  const std::unique_ptr<heif_context, ContextFree> context(heif_context_alloc());
  if (!context || !Ok(heif_context_read_from_reader(context.get(), &kReader, &bytes, nullptr))) {
    return std::nullopt;
  }
  heif_image_handle* primary = nullptr;
  if (!Ok(heif_context_get_primary_image_handle(context.get(), &primary))) return std::nullopt;
  // The owners are declared in the order context, handle, image, so that they are released in
  // reverse and the context goes last.
  const std::unique_ptr<heif_image_handle, HandleRelease> handle(primary);
  // This check of the declared size comes before the costly decoding; PlanesOf checks the decoded
  // image again.
  if (!PictureSizeAllowed(heif_image_handle_get_width(primary), heif_image_handle_get_height(primary))) {
    return std::nullopt;
  }
  // The planes as the codec made them: the conversion to 8-bit colours happens row by row
  // on the way to the shown size, never for the whole picture at once.
  const std::unique_ptr<heif_decoding_options, OptionsFree> options(heif_decoding_options_alloc());
  heif_image* decoded = nullptr;
  if (!options || !Ok(heif_decode_image(primary, &decoded, heif_colorspace_undefined,
                                        heif_chroma_undefined, options.get()))) {
    return std::nullopt;
  }
  const std::unique_ptr<heif_image, ImageRelease> image(decoded);
  const Nclx nclx = ColourDescription(decoded, primary);
  const auto planes = PlanesOf(decoded, nclx.get());
  if (!planes) return std::nullopt;
  const auto to_srgb = ProfileConversion(primary, nclx.get());
  PlanesLook look;
  // The orientation stays at its default of 1, because libheif has already applied the container's
  // turns and mirrors; setting one here would turn the picture twice.
  look.premultiplied = heif_image_handle_is_premultiplied_alpha(primary) != 0;
  look.to_srgb = to_srgb.get();
  return PictureFromPlanes(*planes, look, request);
}

}  // namespace gfx
