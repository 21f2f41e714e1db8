#pragma once
#include <optional>

#include "gfx/picture_decoder.h"

namespace gfx {

// Decodes the uncompressed layouts of BMP that nearly every file uses (1, 4 or 8 bits through a
// palette; 24 bits; 32 bits plain or with the usual masks) a row at a time, straight to the
// shown size; a picture stored bottom up is read from its last row. The colour channels are
// taken as stored, alpha and all: a BMP is shown as it is, not blended. Empty for every other
// layout (RLE, 16 bits, other masks, embedded JPEG or PNG, OS/2 headers) and for damaged files.
std::optional<SizedPicture> DecodeBmp(PictureBytes& bytes, const DecodeRequest& request);

}  // namespace gfx
