/*
 * Turns pictures held in memory into HEIC, AVIF and JPEG XL files, also in memory. The three
 * single-picture encoders work alike: they interleave colour and optional alpha, one byte a sample
 * at depth 8 and two above it, then hand the samples to the library together with the profile and
 * orientation. The orientation is recorded in the file and the samples stay as given. The grid
 * writer encodes each tile through EncodeHeic, cuts the codec configuration and coded bytes out of
 * the result, and lays out a new file around them by hand. Failed checks end in an exception.
 */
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
// Adapts libheif's error struct to the check above, so the exception carries the library's own
// message.
void Check(heif_error error) { Check(error.code == heif_error_Ok, error.message); }

// The write callback handed to heif_context_write. The last argument is the caller's Bytes, passed
// through as an untyped pointer, and data is appended so that output arriving in several pieces
// would still join up. The returned Ok tells libheif that the write succeeded.
heif_error AppendHeif(heif_context*, const void* data, size_t size, void* out) {
  auto* bytes = static_cast<Bytes*>(out);
  bytes->insert(bytes->end(), static_cast<const std::uint8_t*>(data),
                static_cast<const std::uint8_t*>(data) + size);
  return {heif_error_Ok, heif_suberror_Unspecified, ""};
}

// The TIFF structure of an EXIF block (what follows "Exif\0\0") holding an orientation.
Bytes ExifTiff(int orientation) {
  // Big-endian TIFF: the first directory lies at offset 8 and holds one entry, tag 0x0112
  // (orientation), type 3 (16-bit), count 1. A 16-bit value sits in the first two bytes of the
  // four-byte value field, so the orientation is followed by two zeros. The last four zeros say
  // that no further directory follows.
  return {'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1,
          0, static_cast<std::uint8_t>(orientation), 0, 0, 0, 0, 0, 0};
}

// ISO media boxes: a 32-bit size, a type, the content.
void PutBig(Bytes& out, std::uint64_t value, int bytes) {
  // Writes the highest byte first and drops bits that do not fit: 300 in two bytes gives 01 2C.
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
// Reads through at(), so running past the end throws. A width of 0 bytes yields 0, which TileOf
// relies on for fields that iloc declares as absent.
std::uint64_t GetBig(const Bytes& in, std::size_t at, int bytes) {
  std::uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) value = value << 8 | in.at(at + i);
  return value;
}
// The stored size counts the 8 header bytes as well as the content, and exactly four characters
// are taken from the type.
Bytes Box(const char* type, const Bytes& content) {
  Bytes out;
  PutBig(out, content.size() + 8, 4);
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), content.begin(), content.end());
  return out;
}
// A box whose content starts with a version byte and three flag bytes. The flags are zero here; a
// caller that needs one patches it into the finished box.
Bytes FullBox(const char* type, int version, const Bytes& content) {
  Bytes body{static_cast<std::uint8_t>(version), 0, 0, 0};
  body.insert(body.end(), content.begin(), content.end());
  return Box(type, body);
}

// Where the box of `type` starts inside [from, to), descending into the containers of a
// HEIF file's metadata; npos when there is none.
std::size_t FindBox(const Bytes& file, const char* type, std::size_t from, std::size_t to) {
  // Walks the sibling boxes by their sizes and needs a whole 8-byte header before reading one.
  for (std::size_t at = from; at + 8 <= to;) {
    const std::size_t size = static_cast<std::size_t>(GetBig(file, at, 4));
    // A size below 8 cannot cover its own header, and 0 would keep the walk on the spot. Such a
    // box, or one that reaches past the range, ends the search as not found.
    if (size < 8 || at + size > to) return std::string::npos;
    if (std::memcmp(&file[at + 4], type, 4) == 0) return at;
    const bool meta = std::memcmp(&file[at + 4], "meta", 4) == 0;
    if (meta || std::memcmp(&file[at + 4], "iprp", 4) == 0 || std::memcmp(&file[at + 4], "ipco", 4) == 0) {
      // The children of meta start after 12 bytes because it carries version and flags; iprp and
      // ipco are plain boxes with an 8-byte header. If the container does not hold the type, the
      // walk goes on with its next sibling.
      const std::size_t inner = FindBox(file, type, at + (meta ? 12 : 8), at + size);
      if (inner != std::string::npos) return inner;
    }
    at += size;
  }
  return std::string::npos;
}

// The HEVC configuration and the coded data of a file holding one image.
struct CodedTile {
  Bytes hvcc;  // the whole box
  Bytes data;
};

// Takes a one-image HEIC apart: the hvcC box is copied whole, header included, so it can go
// straight into another file's ipco, and the coded data is gathered by following iloc. Expects
// exactly one item, so the source must be encoded without alpha or EXIF, which would add items.
CodedTile TileOf(const Bytes& file) {
  CodedTile tile;
  const std::size_t hvcc = FindBox(file, "hvcC", 0, file.size());
  const std::size_t iloc = FindBox(file, "iloc", 0, file.size());
  Check(hvcc != std::string::npos && iloc != std::string::npos, "no hvcC or iloc");
  tile.hvcc.assign(file.begin() + static_cast<std::ptrdiff_t>(hvcc),
                   file.begin() + static_cast<std::ptrdiff_t>(hvcc + GetBig(file, hvcc, 4)));
  // After the 8-byte box header come the version, three flag bytes, and two bytes of packed field
  // widths. The low half of the second one gives the extent index width from version 1 on and is
  // reserved in version 0, hence the 0 there.
  const int version = file[iloc + 8];
  const int offset_size = file[iloc + 12] >> 4, length_size = file[iloc + 12] & 15;
  const int base_size = file[iloc + 13] >> 4, index_size = version ? file[iloc + 13] & 15 : 0;
  std::size_t at = iloc + 14;
  // Version 2 widens both the item count and the item id to 32 bits, so one width serves for the
  // two.
  const int id_size = version == 2 ? 4 : 2;
  Check(GetBig(file, at, id_size) == 1, "not one item");
  at += id_size + id_size;  // the count, then the item's id
  // Version 0 has no construction method field. The value is skipped, and the offsets below are
  // taken as positions in the file.
  if (version) at += 2;     // construction method
  at += 2;                  // data reference
  const std::uint64_t base = GetBig(file, at, base_size);
  at += base_size;
  Check(GetBig(file, at, 2) >= 1, "no extent");
  at += 2;
  // The count was just stepped over, so it is read again from two bytes back. Extents are joined
  // in file order, since an item's data may be split over several; each offset is relative to the
  // base.
  for (std::uint64_t extents = GetBig(file, at - 2, 2); extents > 0; --extents) {
    at += index_size;
    const std::uint64_t offset = base + GetBig(file, at, offset_size);
    const std::uint64_t length = GetBig(file, at + offset_size, length_size);
    at += offset_size + length_size;
    tile.data.insert(tile.data.end(), file.begin() + static_cast<std::ptrdiff_t>(offset),
                     file.begin() + static_cast<std::ptrdiff_t>(offset + length));
  }
  return tile;
}

Bytes Ispe(int width, int height) {
  Bytes size;
  PutBig(size, static_cast<std::uint64_t>(width), 4);
  PutBig(size, static_cast<std::uint64_t>(height), 4);
  return FullBox("ispe", 0, size);
}

}  // namespace

// Expects at least one picture, all sized like the first, and a count that is a multiple of the
// columns: 6 pictures at 3 columns make 2 rows. Property indices are written as 7 bits beside a
// flag bit and the highest one is count + 2, so at most 125 tiles fit.
Bytes EncodeHeicGrid(const std::vector<RgbPicture>& pictures, int columns) {
  const int count = static_cast<int>(pictures.size());
  const int rows = count / columns;
  const int width = pictures[0].width, height = pictures[0].height;
  std::vector<CodedTile> tiles;
  for (const auto& picture : pictures) tiles.push_back(TileOf(EncodeHeic(Deep(picture))));
  // Items 1..count are the tiles (hidden), count + 1 the grid; properties 1..count their
  // configurations, then the tiles' size and the grid's.
  const int grid = count + 1;
  Bytes infos;
  PutBig(infos, static_cast<std::uint64_t>(grid), 2);
  for (int id = 1; id <= grid; ++id) {
    Bytes info;
    PutBig(info, static_cast<std::uint64_t>(id), 2);
    // Protection index 0: the item is not encrypted.
    PutBig(info, 0, 2);
    info.insert(info.end(), id == grid ? "grid" : "hvc1", (id == grid ? "grid" : "hvc1") + 4);
    info.push_back(0);  // no name
    Bytes box = FullBox("infe", 2, info);
    // Byte 8 of the box is the version and bytes 9 to 11 are the flags, so this sets the lowest
    // flag bit. The grid item stays visible because it is the primary image.
    if (id != grid) box[11] = 1;  // flags: hidden
    infos.insert(infos.end(), box.begin(), box.end());
  }
  // A dimg reference runs from the grid to its tiles. The order of the ids is the order in which
  // the tiles fill the grid, row by row from the top left.
  Bytes references;
  PutBig(references, static_cast<std::uint64_t>(grid), 2);
  PutBig(references, static_cast<std::uint64_t>(count), 2);
  for (int id = 1; id <= count; ++id) PutBig(references, static_cast<std::uint64_t>(id), 2);
  Bytes properties;
  // A property is addressed by its position in ipco, counted from 1, so the order of these appends
  // must match the indices used in the associations below.
  for (const auto& tile : tiles) properties.insert(properties.end(), tile.hvcc.begin(), tile.hvcc.end());
  for (const Bytes& ispe : {Ispe(width, height), Ispe(width * columns, height * rows)}) {
    properties.insert(properties.end(), ispe.begin(), ispe.end());
  }
  Bytes associations;
  PutBig(associations, static_cast<std::uint64_t>(grid), 4);
  // Each entry is an item id, a count, then one byte per property with the top bit marking it
  // essential. With 4 tiles, tile 2 gets 2, 0x82, 5 (its own configuration, the shared tile size)
  // and the grid, item 5, gets 1, 6 (the full size).
  for (int id = 1; id <= grid; ++id) {
    PutBig(associations, static_cast<std::uint64_t>(id), 2);
    if (id == grid) {
      associations.insert(associations.end(), {1, static_cast<std::uint8_t>(count + 2)});
    } else {
      associations.insert(associations.end(), {2, static_cast<std::uint8_t>(0x80 | id),
                                               static_cast<std::uint8_t>(count + 1)});
    }
  }
  // The grid's description: version, flags (16-bit sizes), rows and columns less one, size.
  Bytes grid_data{0, 0, static_cast<std::uint8_t>(rows - 1), static_cast<std::uint8_t>(columns - 1)};
  // The flags byte of 0 above selects 16-bit sizes, so the assembled picture can be at most 65535
  // pixels on a side.
  PutBig(grid_data, static_cast<std::uint64_t>(width * columns), 2);
  PutBig(grid_data, static_cast<std::uint64_t>(height * rows), 2);

  const Bytes file_type = Box("ftyp", Bytes{'h', 'e', 'i', 'c', 0, 0, 0, 0, 'm', 'i', 'f', '1', 'h', 'e', 'i', 'c'});
  // The locations point into the media data behind the metadata; the metadata's size does
  // not depend on them (4-byte offsets), so it is laid out once with the offsets it will have.
  auto metadata = [&](std::uint64_t media_start) {
    Bytes locations{0x44, 0x00};  // 4-byte offsets and lengths, no base offset
    PutBig(locations, static_cast<std::uint64_t>(grid), 2);
    // Tiles lie back to back in the media data, so each offset is the last one plus that tile's
    // length: with the media starting at 600 and a first tile of 1000 bytes, the second is at
    // 1600.
    std::uint64_t offset = media_start;
    for (int id = 1; id <= count; ++id) {
      PutBig(locations, static_cast<std::uint64_t>(id), 2);
      PutBig(locations, 0, 2);  // construction method: in the file
      // Data reference 0 means this same file, and the 1 after it is the number of extents.
      PutBig(locations, 0, 2);
      PutBig(locations, 1, 2);
      PutBig(locations, offset, 4);
      PutBig(locations, tiles[id - 1].data.size(), 4);
      offset += tiles[id - 1].data.size();
    }
    PutBig(locations, static_cast<std::uint64_t>(grid), 2);
    PutBig(locations, 1, 2);  // construction method: in the item data box
    PutBig(locations, 0, 2);
    PutBig(locations, 1, 2);
    // Offset 0 counts from the start of the idat content and not from the start of the file, so
    // the grid's description does not depend on media_start.
    PutBig(locations, 0, 4);
    PutBig(locations, grid_data.size(), 4);
    Bytes primary;
    PutBig(primary, static_cast<std::uint64_t>(grid), 2);
    Bytes handler{0, 0, 0, 0, 'p', 'i', 'c', 't', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Bytes content;
    for (const Bytes& box : {FullBox("hdlr", 0, handler), FullBox("pitm", 0, primary),
                             FullBox("iinf", 0, infos), FullBox("iref", 0, Box("dimg", references)),
                             Box("iprp", [&] {
                               // The associations index into ipco, which has to come first inside
                               // iprp.
                               Bytes both = Box("ipco", properties);
                               const Bytes ipma = FullBox("ipma", 0, associations);
                               both.insert(both.end(), ipma.begin(), ipma.end());
                               return both;
                             }()),
                             FullBox("iloc", 1, locations), Box("idat", grid_data)}) {
      content.insert(content.end(), box.begin(), box.end());
    }
    return FullBox("meta", 0, content);
  };
  // The first pass measures the metadata with a dummy start. The second uses the real one: file
  // type box, metadata, and the 8 header bytes of mdat, since the offsets point at its content. A
  // field whose width varied with the offset would break this.
  const std::size_t meta_size = metadata(0).size();
  Bytes out = file_type;
  const Bytes meta = metadata(file_type.size() + meta_size + 8);
  out.insert(out.end(), meta.begin(), meta.end());
  Bytes media;
  // Must run in the same tile order as the offsets written into the locations.
  for (const auto& tile : tiles) media.insert(media.end(), tile.data.begin(), tile.data.end());
  const Bytes mdat = Box("mdat", media);
  out.insert(out.end(), mdat.begin(), mdat.end());
  return out;
}

DeepPicture Deep(const RgbPicture& picture, const std::vector<std::uint8_t>& alpha) {
  // The 8-bit alpha values are widened one by one. An empty alpha stays empty, which the encoders
  // take as having no alpha channel.
  DeepPicture deep{picture.width, picture.height, 8, {}, {alpha.begin(), alpha.end()}};
  for (const Rgb& c : picture.pixels) deep.rgb.insert(deep.rgb.end(), {c.r, c.g, c.b});
  return deep;
}

// The order of calls matters: the encoder is configured and the image filled before encoding, and
// EXIF can be attached only afterwards, because it needs the handle that encoding returns.
Bytes EncodeHeic(const DeepPicture& picture, const CameraOptions& options) {
  heif_context* context = heif_context_alloc();
  heif_encoder* encoder = nullptr;
  Check(heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder));
  if (options.lossless) {
    Check(heif_encoder_set_lossless(encoder, 1));
    // Full chroma resolution is part of being lossless: 4:2:0 would average colour over blocks of
    // four pixels.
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
  // A row in libheif's plane may be longer than its samples, so rows are addressed by the stride
  // that it reports.
  int stride = 0;
  std::uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
  const int channels = alpha ? 4 : 3;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      // Index of the pixel in the source: in a picture 10 wide, x 2 and y 1 give 12, so its colour
      // is rgb[36] to rgb[38] and its alpha is alpha[12].
      const std::size_t at = static_cast<std::size_t>(y) * picture.width + x;
      for (int c = 0; c < channels; ++c) {
        const std::uint16_t v = c < 3 ? picture.rgb[3 * at + c] : picture.alpha[at];
        const std::size_t column = static_cast<std::size_t>(x) * channels + c;
        if (deep) {
          // The column counts samples, so it is doubled to get bytes. The word is copied in the
          // host's byte order, which matches the chosen format on a little-endian host.
          std::memcpy(plane + y * stride + 2 * column, &v, 2);  // little-endian, as the chroma says
        } else {
          plane[y * stride + column] = static_cast<std::uint8_t>(v);
        }
      }
    }
  }
  if (!options.icc.empty()) {
    // The profile belongs to the image and has to be set before encoding. The type "prof" marks a
    // full ICC profile.
    Check(heif_image_set_raw_color_profile(image, "prof", options.icc.data(), options.icc.size()));
  }
  heif_encoding_options* encoding = heif_encoding_options_alloc();
  // libheif numbers its orientations as EXIF does, 1 to 8, so the value passes through unchanged.
  encoding->image_orientation = static_cast<heif_orientation>(options.orientation);
  heif_color_profile_nclx* nclx = heif_nclx_color_profile_alloc();
  if (options.lossless) {
    // Lossless HEVC keeps RGB as GBR planes: no conversion to YCbCr that could round.
    Check(heif_nclx_color_profile_set_matrix_coefficients(nclx, heif_matrix_coefficients_RGB_GBR));
    nclx->full_range_flag = 1;
    // Lossy encoding leaves this unset and keeps the library's default. The options just point at
    // the profile, so it is freed separately, after the encoding.
    encoding->output_nclx_profile = nclx;
  }
  heif_image_handle* handle = nullptr;
  Check(heif_context_encode_image(context, image, encoder, encoding, &handle));
  // Independent of options.orientation, so a test can make the EXIF block and the container's own
  // transform disagree.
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
  // The identity matrix stores the RGB samples directly as planes, avoiding the rounding of a
  // YCbCr conversion. It requires the 4:4:4 format chosen above.
  if (options.lossless) image->matrixCoefficients = AVIF_MATRIX_COEFFICIENTS_IDENTITY;
  avifRGBImage rgb;
  avifRGBImageSetDefaults(&rgb, image);
  // The defaults take size and depth from the image but assume RGBA. The format must be set before
  // the allocation, which sizes the rows by it.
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
          // libavif reads deep samples as 16-bit words in native order, so a plain copy is right.
          // Rows advance by rowBytes.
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
  // Indexed by EXIF orientation, 0 to 8, with 0 treated like 1. The first number is quarter turns
  // anticlockwise, the second the mirror axis or -1 for none. Orientation 6 gives 3 and -1: three
  // turns anticlockwise, which is one clockwise.
  const auto [turns, mirror] = kTransforms[options.orientation];
  if (turns) {
    image->transformFlags |= AVIF_TRANSFORM_IROT;
    image->irot.angle = static_cast<uint8_t>(turns);
  }
  // 0 is a real mirror mode, so absence is tested as negative; for the turns 0 does mean none.
  if (mirror >= 0) {
    image->transformFlags |= AVIF_TRANSFORM_IMIR;
    image->imir.mode = static_cast<uint8_t>(mirror);
  }
  avifEncoder* encoder = avifEncoderCreate();
  encoder->speed = 9;
  const int quantizer = options.lossless ? AVIF_QUANTIZER_LOSSLESS : 8;
  // Equal minimum and maximum pin the quantizer, and alpha gets the same, so lossless covers the
  // alpha plane too.
  encoder->minQuantizer = encoder->maxQuantizer = quantizer;
  encoder->minQuantizerAlpha = encoder->maxQuantizerAlpha = quantizer;
  avifRWData out = AVIF_DATA_EMPTY;
  Check(avifEncoderWrite(encoder, image, &out) == AVIF_RESULT_OK, "AV1 encoding");
  // Copied out before avifRWDataFree releases the library's buffer.
  Bytes bytes(out.data, out.data + out.size);
  avifRWDataFree(&out);
  avifEncoderDestroy(encoder);
  avifImageDestroy(image);
  return bytes;
}

// libjxl expects its calls in this order: basic info, then the colour description, then the frame,
// then closing the input before output is drawn.
Bytes EncodeJxl(const DeepPicture& picture, const CameraOptions& options) {
  JxlEncoder* encoder = JxlEncoderCreate(nullptr);
  const bool alpha = !picture.alpha.empty();
  JxlBasicInfo info;
  JxlEncoderInitBasicInfo(&info);
  info.xsize = static_cast<uint32_t>(picture.width);
  info.ysize = static_cast<uint32_t>(picture.height);
  info.bits_per_sample = static_cast<uint32_t>(picture.depth);
  info.num_color_channels = 3;
  // Alpha has to be declared both by its bit depth and as an extra channel, or the four-channel
  // frame would not match the header.
  info.alpha_bits = alpha ? info.bits_per_sample : 0;
  info.num_extra_channels = alpha ? 1 : 0;
  info.orientation = static_cast<JxlOrientation>(options.orientation);
  // Lossless coding needs the samples kept in their own colour space; otherwise libjxl converts
  // them to its internal XYB.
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
        // Scales to the nearest 16-bit value: at 10 bits top is 1023, so 512 becomes 32800 and
        // 1023 becomes 65535. Even at 16 bits the product plus the rounding term still fits in 32
        // unsigned bits.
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
  // Announces that no more frames follow. Without it the encoder could not finish the file.
  JxlEncoderCloseInput(encoder);
  Bytes out(64 * 1024);
  std::uint8_t* next = out.data();
  std::size_t left = out.size();
  JxlEncoderStatus status;
  while ((status = JxlEncoderProcessOutput(encoder, &next, &left)) == JXL_ENC_NEED_MORE_OUTPUT) {
    // Resizing may move the buffer and leave next dangling, so the position is kept as a count and
    // the pointer rebuilt. With 65530 of 65536 bytes used, the doubled buffer has 65542 left.
    const std::size_t used = static_cast<std::size_t>(next - out.data());
    out.resize(out.size() * 2);
    next = out.data() + used;
    left = out.size() - used;
  }
  // The loop also ends on an error status, which is caught here.
  Check(status == JXL_ENC_SUCCESS, "encoding");
  out.resize(static_cast<std::size_t>(next - out.data()));
  JxlEncoderDestroy(encoder);
  return out;
}

}  // namespace test_pictures
