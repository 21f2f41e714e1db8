/*
 * Small helpers for paths, text and numbers, without shared state. Path functions accept both
 * slash forms whatever the system, and ToLocalPath converts to the local one. Case folding touches
 * ASCII letters only, and EqualsNoCase and PosText are built on it. The number parsers return an
 * empty optional instead of a partial result, which leaves the choice of a default to the caller.
 */
#include "core/text_helpers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>

#include "platform/folders.h"

namespace core {

bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

bool EndsWithSeparator(std::string_view path) {
  return !path.empty() && IsPathSeparator(path.back());
}

std::string FileNamePart(std::string_view path) {
  const auto cut = path.find_last_of("\\/:");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

std::string FolderPart(std::string_view path) {
  // Cuts at the same place as FileNamePart, so the two results joined give the input back.
  const auto cut = path.find_last_of("\\/:");
  return cut == std::string_view::npos ? std::string() : std::string(path.substr(0, cut + 1));
}

bool IsAbsoluteEntry(std::string_view path) {
  return path.find(':') != std::string_view::npos ||
         (!path.empty() && (path.front() == '/' || path.front() == platform::kPathSeparator));
}

std::string ToLocalPath(std::string_view path) {
  std::string out(path);
  std::replace_if(out.begin(), out.end(), IsPathSeparator, platform::kPathSeparator);
  return out;
}

std::string WithTrailingSeparator(std::string path) {
  if (!path.empty() && !IsPathSeparator(path.back())) path += platform::kPathSeparator;
  return path;
}

std::string UpperAscii(std::string_view s) {
  std::string out(s);
  // Plain range tests keep the result independent of the locale and leave bytes above 0x7F alone.
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string LowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  // Folding keeps the length, so unequal sizes settle the answer without making two copies.
  return a.size() == b.size() && LowerAscii(a) == LowerAscii(b);
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  // substr shortens the count when the text is shorter than the prefix, so that case compares
  // unequal instead of failing.
  return s.substr(0, prefix.size()) == prefix;
}

std::string Trim(std::string_view s) {
  // Blanks and control characters count as surrounding space, as in the INI reader it mirrors.
  auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  // The second scan stops at b, so text made of blanks alone gives an empty string.
  std::size_t b = 0, e = s.size();
  while (b < e && isBlank(s[b])) ++b;
  while (e > b && isBlank(s[e - 1])) --e;
  return std::string(s.substr(b, e - b));
}

int PosText(std::string_view needle, std::string_view haystack) {
  // Searching "web" in "C:\Web" finds index 3 and returns 4. An empty needle returns 1.
  const auto at = LowerAscii(haystack).find(LowerAscii(needle));
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

std::string RemoveChars(std::string_view text, std::string_view set) {
  std::string out;
  for (char c : text)
    if (set.find(c) == std::string_view::npos) out += c;
  return out;
}

std::string FileBaseName(std::string_view path) {
  const auto lastSep = path.find_last_of("\\/:");
  const std::size_t nameStart = lastSep == std::string_view::npos ? 0 : lastSep + 1;
  std::string name(path.substr(nameStart));
  const auto dot = path.find_last_of('.');
  // A dot before the name belongs to a folder: "C:\a.b\file" has no extension and gives "file".
  if (dot == std::string_view::npos || dot < nameStart) return name;
  const std::string extension(path.substr(dot));
  const auto first = name.find(extension);
  return first == std::string::npos ? name : name.substr(0, first);
}

std::optional<int> ParseDecimal(std::string_view text) {
  // from_chars accepts a leading minus but no plus, so the plus is removed here.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must use up the whole text: "12x" and "12 " are refused, as is a value too large
  // for int.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<int> ParseIniInteger(std::string_view text) {
  // A bare "0x" is too short for this branch and fails in ParseDecimal, which stops at the x.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    const auto digits = text.substr(2);
    // Digits are counted with leading zeros, so nine of them are refused even when the value would
    // fit.
    if (digits.size() > 8) return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return static_cast<int>(value);
  }
  return ParseDecimal(text);
}

}  // namespace core

namespace core {

std::string SafeFileName(std::string_view name) {
  std::string base = FileNamePart(name);
  // These two survive the cut at the last separator but name folders, not files.
  if (base == "." || base == "..") return {};
  return base;
}

}  // namespace core
