#pragma once
#include <string>
#include <string_view>

namespace platform {

// The program keeps its texts as byte strings; Windows names files and keys in UTF-16. Bytes go
// to the system sequence by sequence: every well-formed UTF-8 sequence as UTF-8 (what this
// program itself makes of every name the system gives it), every other byte in the system code
// page (texts from settings files and packages written by programs of that code page), so that
// a path that joins the two opens. What comes back from the system is UTF-8.
std::wstring Wide(std::string_view bytes);
std::string Narrow(std::wstring_view wide);

}  // namespace platform
