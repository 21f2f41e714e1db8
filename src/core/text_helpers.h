#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace core {

// Settings entries may carry Windows paths: both '\' and '/' separate path parts, and ':' ends
// a drive prefix.
bool IsPathSeparator(char c);
bool EndsWithSeparator(std::string_view path);

// The text after the last '\', '/' or ':' (the whole text when it has none).
std::string FileNamePart(std::string_view path);

// The folder part including its final separator ("" when there is none).
std::string FolderPart(std::string_view path);

// Absolute: contains ':' (the Windows form) or starts with '/' or this system's separator.
bool IsAbsoluteEntry(std::string_view path);

// An entry written with either separator, as a path of this system (its own separator
// throughout). Folder names the documents give ("Orvane\", "sample\") pass through it too.
std::string ToLocalPath(std::string_view path);

// Appends this system's separator unless the text is empty or already ends with one.
std::string WithTrailingSeparator(std::string path);

std::string UpperAscii(std::string_view s);
std::string LowerAscii(std::string_view s);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWith(std::string_view s, std::string_view prefix);
std::string Trim(std::string_view s);

// 1-based position of Needle in Haystack after both are lower-cased (ASCII only); 0 when absent.
int PosText(std::string_view needle, std::string_view haystack);

// Text with every character that occurs in Set removed.
std::string RemoveChars(std::string_view text, std::string_view set);

// The file name without its extension, cut at the first occurrence of the extension text.
std::string FileBaseName(std::string_view path);

// Signed decimal, or hexadecimal when longer than two characters and starting with 0x/0X.
// Nothing for text that is not a 32-bit number (hexadecimal wraps like the platform's own
// conversion: 0xFFFFFFFF is -1).
std::optional<int> ParseIniInteger(std::string_view text);

// Signed decimal only.
std::optional<int> ParseDecimal(std::string_view text);

}  // namespace core

namespace core {

// The file-name part of a name that comes from a package or settings file, for writing inside
// a folder of ours: separators and drive prefixes are dropped. "" when nothing usable is left
// (empty, "." or "..").
std::string SafeFileName(std::string_view name);

}  // namespace core
