/*
 * Checks how text of unknown encoding becomes UTF-8 for display. One table drives the test: raw
 * bytes go in, the expected UTF-8 comes out, and the label names the row that failed.
 */
#include "core/display_text.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayText, Utf8IsKeptAndAnythingElseIsReadAsWindows1252) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string shown;  // UTF-8
  };
  // Texts with zero bytes are built with an explicit length, since a plain literal would end at
  // the first zero. In the little-endian row the units D83C and DF05 join into U+1F305, which is
  // F0 9F 8C 85 in UTF-8. In the last row DC00 has no partner and becomes U+FFFD, and the single
  // byte left over is dropped.
  const Case cases[] = {
      {"empty", "", ""},
      {"plain ASCII", "Harbour at dawn", "Harbour at dawn"},
      {"UTF-8 accents", "Caf\xC3\xA9 \xC3\x96lberg", "Caf\xC3\xA9 \xC3\x96lberg"},
      {"UTF-8 euro and four-byte character", "\xE2\x82\xAC \xF0\x9F\x8C\x85", "\xE2\x82\xAC \xF0\x9F\x8C\x85"},
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBFSee", "See"},
      {"1252 accents", "Caf\xE9 \xD6lberg", "Caf\xC3\xA9 \xC3\x96lberg"},
      {"1252 quotes, dash, euro, trade mark", "\x93Hi\x94 \x96 \x80\x99",
       "\xE2\x80\x9CHi\xE2\x80\x9D \xE2\x80\x93 \xE2\x82\xAC\xE2\x84\xA2"},
      {"1252 unassigned bytes as C1 controls", "\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
      {"1252 last letters", "\x9F\xFF", "\xC5\xB8\xC3\xBF"},
      // One bad sequence makes the whole text Windows-1252, its valid-looking pairs included.
      {"UTF-8 pair then a lone 1252 byte", "\xC3\xA9\xE9", "\xC3\x83\xC2\xA9\xC3\xA9"},
      {"cut sequence at the end", "ab\xC3", "ab\xC3\x83"},
      {"overlong slash", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
      {"surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},
      {"stray continuation byte", "a\xA9z", "a\xC2\xA9z"},
      {"1252 byte-order-mark look-alike kept", "\xEF\xBB", "\xC3\xAF\xC2\xBB"},
      // Saved as "Unicode" by Windows editors: UTF-16 after its byte-order mark.
      {"UTF-16 little-endian", std::string("\xFF\xFE" "C\0" "\xE9\0" "\x3C\xD8\x05\xDF", 10),
       "C\xC3\xA9\xF0\x9F\x8C\x85"},
      {"UTF-16 big-endian", std::string("\xFE\xFF\0" "C\x20\xAC", 6), "C\xE2\x82\xAC"},
      {"UTF-16 lone surrogate and odd last byte", std::string("\xFF\xFE\x00\xDC" "a\0" "b", 7),
       "\xEF\xBF\xBD" "a"},
  };
  for (const Case& c : cases) EXPECT_EQ(core::DisplayText(c.bytes), c.shown) << c.what;
}

}  // namespace
