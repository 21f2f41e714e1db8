#include "news/feeds/legacy_encodings.h"

#include <windows.h>
#include <libxml/encoding.h>

#include <array>
#include <string>
#include <utility>

namespace news {
namespace {

// libxml2 was built for Windows without iconv: beyond UTF-8, UTF-16, ASCII and ISO-8859-x it
// reads only what is registered with it. These are read through the system's code pages.
struct LegacyEncoding {
  UINT codePage;
  const char* name;
  std::array<const char*, 4> aliases;
};

constexpr std::array kEncodings = {
    LegacyEncoding{1250, "windows-1250", {"cp1250", "x-cp1250"}},
    LegacyEncoding{1251, "windows-1251", {"cp1251", "x-cp1251"}},
    LegacyEncoding{1252, "windows-1252", {"cp1252", "x-cp1252"}},
    LegacyEncoding{1253, "windows-1253", {"cp1253"}},
    LegacyEncoding{1254, "windows-1254", {"cp1254"}},
    LegacyEncoding{1255, "windows-1255", {"cp1255"}},
    LegacyEncoding{1256, "windows-1256", {"cp1256"}},
    LegacyEncoding{1257, "windows-1257", {"cp1257"}},
    LegacyEncoding{1258, "windows-1258", {"cp1258"}},
    LegacyEncoding{874, "windows-874", {"cp874", "tis-620"}},
    LegacyEncoding{20866, "koi8-r", {"koi8"}},
    LegacyEncoding{21866, "koi8-u", {}},
    LegacyEncoding{866, "ibm866", {"cp866"}},
    LegacyEncoding{10000, "macintosh", {"x-mac-roman", "mac"}},
    LegacyEncoding{932, "shift_jis", {"sjis", "windows-31j", "x-sjis", "ms_kanji"}},
    LegacyEncoding{936, "gbk", {"gb2312", "cp936", "x-gbk"}},
    LegacyEncoding{950, "big5", {"cp950", "x-x-big5"}},
    LegacyEncoding{949, "euc-kr", {"ks_c_5601-1987", "cp949"}},
};

// Converts as much of `in` as fits into `out`, one character at a time so that a character is
// never cut: a lead byte of a two-byte character at the end of the input waits for the next
// call, which libxml2 makes with the rest of the document.
int Decode(UINT codePage, unsigned char* out, int* outLength, const unsigned char* in, int* inLength) {
  int read = 0, written = 0;
  while (read < *inLength) {
    const int size = IsDBCSLeadByteEx(codePage, in[read]) ? 2 : 1;
    if (read + size > *inLength) break;
    wchar_t wide[2];
    const int units = MultiByteToWideChar(codePage, 0, reinterpret_cast<const char*>(in + read), size,
                                          wide, 2);
    char utf8[8];
    const int bytes = units > 0 ? WideCharToMultiByte(CP_UTF8, 0, wide, units, utf8, sizeof utf8,
                                                      nullptr, nullptr)
                                : 0;
    if (bytes <= 0) {
      *inLength = read;
      *outLength = written;
      return -2;
    }
    if (written + bytes > *outLength) break;
    std::copy(utf8, utf8 + bytes, out + written);
    written += bytes;
    read += size;
  }
  *inLength = read;
  *outLength = written;
  return written;
}

// libxml2 hands its converters no context: one function per code page.
template <std::size_t Index>
int DecodeEncoding(unsigned char* out, int* outLength, const unsigned char* in, int* inLength) {
  return Decode(kEncodings[Index].codePage, out, outLength, in, inLength);
}

template <std::size_t... Index>
void RegisterAll(std::index_sequence<Index...>) {
  (..., [] {
    constexpr const LegacyEncoding& encoding = kEncodings[Index];
    // The system must know the code page (every Windows and wine does).
    if (!IsValidCodePage(encoding.codePage) || xmlFindCharEncodingHandler(encoding.name)) return;
    if (!xmlNewCharEncodingHandler(encoding.name, DecodeEncoding<Index>, nullptr)) return;
    for (const char* alias : encoding.aliases)
      if (alias) xmlAddEncodingAlias(encoding.name, alias);
  }());
}

}  // namespace

void RegisterLegacyEncodings() { RegisterAll(std::make_index_sequence<kEncodings.size()>()); }

}  // namespace news
