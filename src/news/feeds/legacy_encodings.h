#pragma once

namespace news {

// Teaches libxml2 the legacy encodings that feeds declare (windows-1251, koi8-r, shift_jis,
// ...) where it has no converter of its own for them. Called once, before the first parse.
void RegisterLegacyEncodings();

}  // namespace news
