#pragma once
#include <string>
#include <string_view>

namespace core {

// Well-formed UTF-8: no stray continuation bytes, cut sequences, overlong forms, surrogates or
// code points past U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

// The first `count` code points of a UTF-8 text (all of it when it has no more).
std::string_view FirstCodePoints(std::string_view utf8, std::size_t count);

// A text from a package or a settings file, as UTF-8 for the screen. Packages made on Windows
// usually hold Windows-1252, which is rarely also valid UTF-8: valid UTF-8 is kept (less a
// leading byte-order mark), text after a UTF-16 byte-order mark is UTF-16, anything else is
// read as Windows-1252. Only for showing: where
// such a text is written back, its bytes go back unchanged.
std::string DisplayText(std::string_view bytes);

}  // namespace core
