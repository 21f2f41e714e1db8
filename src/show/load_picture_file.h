#pragma once
#include <string>

#include "gfx/bitmap.h"
#include "show/presentation_settings.h"

namespace show {

// Decodes a picture file and prepares it for a surface of `client` size into `surface`.
// False, leaving `surface` as it was, when the file cannot be read or decoded.
bool LoadPictureFile(const std::string& FileName, const PresentationSettings& settings,
                     const gfx::Rect& client, SurfacePicture& surface);

// The same for a picture file stored with every byte inverted. The plain bytes exist only in
// memory, so nothing is left on disk.
bool LoadScrambledPicture(const std::string& FileName, const PresentationSettings& settings,
                          const gfx::Rect& client, SurfacePicture& surface);

}  // namespace show
