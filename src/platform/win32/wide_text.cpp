#include "platform/win32/wide_text.h"

#include <windows.h>

namespace platform {
namespace {

std::wstring Decode(UINT codePage, DWORD flags, std::string_view bytes) {
  const int size = static_cast<int>(bytes.size());
  const int length = MultiByteToWideChar(codePage, flags, bytes.data(), size, nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(codePage, flags, bytes.data(), size, wide.data(), length);
  return wide;
}

// The length of the well-formed UTF-8 sequence of two to four bytes at `at`; 0 when there is
// none (overlong forms, surrogates and values beyond U+10FFFF are not UTF-8).
std::size_t Utf8SequenceAt(std::string_view bytes, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  }
  if (length == 0 || at + length > bytes.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  return length;
}

}  // namespace

// Piece by piece, because a path often joins the two: a folder the system named (UTF-8 here)
// and a file name from a package made on Windows (its code page).
std::wstring Wide(std::string_view bytes) {
  std::wstring wide;
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (static_cast<unsigned char>(bytes[at]) < 0x80) {
      wide += static_cast<wchar_t>(bytes[at++]);
      continue;
    }
    if (const std::size_t length = Utf8SequenceAt(bytes, at)) {
      wide += Decode(CP_UTF8, 0, bytes.substr(at, length));
      at += length;
      continue;
    }
    // A run of the code page's characters; a double-byte one keeps its second byte, whatever
    // that is.
    std::size_t end = at;
    while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) >= 0x80 &&
           Utf8SequenceAt(bytes, end) == 0)
      end += IsDBCSLeadByte(static_cast<BYTE>(bytes[end])) && end + 1 < bytes.size() ? 2 : 1;
    wide += Decode(CP_ACP, 0, bytes.substr(at, end - at));
    at = end;
  }
  return wide;
}

std::string Narrow(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return {};
  std::string bytes(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, bytes.data(), length, nullptr, nullptr);
  return bytes;
}

}  // namespace platform
