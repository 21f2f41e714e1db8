#pragma once
#include <optional>
#include <string>

#include "gfx/picture_decoder.h"

namespace show {

// Decodes a picture with Qt's image plug-ins: the formats and layouts our own decoders leave to
// them (ICO, XPM, run-length BMP, PPM as text, ...). `format` is the file's extension as a hint;
// the content decides when the hint is wrong. Pictures that carry an orientation are turned
// upright. With `flatten` alpha is blended onto the request's
// background; without it the colour channels are taken as they are. Where the format can be
// read at a reduced size Qt does so; otherwise the picture, read whole, is brought to its
// shown size row by row. Empty when undecodable or larger than the memory bound.
std::optional<gfx::SizedPicture> DecodeWithQt(gfx::PictureBytes& bytes, const std::string& format,
                                              const gfx::DecodeRequest& request, bool flatten);

// Makes Qt's plug-ins the reader of the formats our own decoders leave (see
// SetOtherFormatsDecoder); once is enough.
void UseQtPictureReaders();

}  // namespace show
