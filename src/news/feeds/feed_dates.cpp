/*
 * Turns a feed's date text into UTC seconds, and such seconds back into text. ParseFeedDate picks
 * one of two forms by the leading characters; that form's parser moves a Reader over the text from
 * left to right and fills a Fields, which ToEpoch checks and converts. Failed reads come back as
 * -1, 0 or false, and the parsers answer them with an empty result at once, so a half-read date
 * never gets out. Calendar and clock ranges, such as 30 February or hour 24, are left to ToEpoch.
 */
#include "news/feeds/feed_dates.h"

#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>

namespace news {
namespace {

// A cursor over the date text with the few reads both forms need.
struct Reader {
  std::string_view text;
  std::size_t at = 0;

  bool AtEnd() const { return at >= text.size(); }
  // The '\0' at the end is no digit, letter or separator, so the reads below stop there without a
  // bounds check of their own.
  char Peek() const { return AtEnd() ? '\0' : text[at]; }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++at;
    return true;
  }
  void SkipSpaces() {
    while (!AtEnd() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  }
  // Exactly between `least` and `most` digits; -1 when fewer are there.
  int Number(int least, int most, int* digits = nullptr) {
    // Digits beyond `most` stay unread for the next step, and the cap also keeps the value from
    // overflowing. After a -1 the cursor is not moved back, so the caller has to give up.
    int value = 0, count = 0;
    while (count < most && std::isdigit(static_cast<unsigned char>(Peek()))) {
      value = value * 10 + (text[at++] - '0');
      ++count;
    }
    if (digits) *digits = count;
    return count >= least ? value : -1;
  }
  std::string Word() {
    std::string word;
    while (std::isalpha(static_cast<unsigned char>(Peek())))
      word += static_cast<char>(std::toupper(static_cast<unsigned char>(text[at++])));
    return word;
  }
};

// The defaults stand for whatever the text leaves out: "2026-12" means 1 December, midnight, UTC.
struct Fields {
  int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int offsetMinutes = 0;  // east of UTC
};

std::optional<std::int64_t> ToEpoch(const Fields& f) {
  using namespace std::chrono;
  const year_month_day date{year{f.year}, month{static_cast<unsigned>(f.month)},
                            day{static_cast<unsigned>(f.day)}};
  if (!date.ok() || f.hour > 23 || f.minute > 59 || f.second > 60) return std::nullopt;
  // A leap second is shown as the last ordinary one.
  const int second = f.second == 60 ? 59 : f.second;
  const std::int64_t days = sys_days{date}.time_since_epoch().count();
  // Local time minus its offset is UTC: 2026-12-15 07:00 +0100 is 20802 * 86400 + 25200 - 3600 =
  // 1797314400.
  return days * 86400 + f.hour * 3600 + f.minute * 60 + second - f.offsetMinutes * 60;
}

// "+hhmm", "-hh:mm", "+hh"; false when the sign is followed by something else.
bool ReadNumericOffset(Reader& r, int& offsetMinutes) {
  const char sign = r.Peek();
  if (sign != '+' && sign != '-') return false;
  ++r.at;
  const int hours = r.Number(2, 2);
  if (hours < 0) return false;
  r.Take(':');
  int minutes = 0;
  // Minutes may be missing, but a lone digit is refused: "+01" gives 60, "-0530" gives -330,
  // "+013" fails.
  if (std::isdigit(static_cast<unsigned char>(r.Peek()))) minutes = r.Number(2, 2);
  if (minutes < 0 || hours > 23 || minutes > 59) return false;
  offsetMinutes = (sign == '-' ? -1 : 1) * (hours * 60 + minutes);
  return true;
}

int MonthOfName(const std::string& word) {
  static constexpr std::array<const char*, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  // Three letters decide, so "DEC" and "DECEMBER" both give 12. The word must come in upper case,
  // as Reader::Word delivers it.
  if (word.size() < 3) return 0;
  for (std::size_t i = 0; i < kMonths.size(); ++i)
    if (word.compare(0, 3, kMonths[i]) == 0) return static_cast<int>(i) + 1;
  return 0;
}

// North American zone names of RFC 822; other names (UT, GMT, Z, military letters, ...) are
// taken as UTC, which is what most of them are or what a reader can least go wrong with.
int OffsetOfZoneName(const std::string& name) {
  struct Zone { const char* name; int hours; };
  static constexpr std::array<Zone, 8> kZones = {{{"EST", -5}, {"EDT", -4}, {"CST", -6},
                                                  {"CDT", -5}, {"MST", -7}, {"MDT", -6},
                                                  {"PST", -8}, {"PDT", -7}}};
  for (const auto& zone : kZones)
    if (name == zone.name) return zone.hours * 60;
  return 0;
}

// [Day,] DD Mon YYYY hh:mm[:ss] [zone]
std::optional<std::int64_t> ParseRfc822(std::string_view text) {
  Reader r{text};
  Fields f;
  r.SkipSpaces();
  if (std::isalpha(static_cast<unsigned char>(r.Peek()))) {
    // The weekday is dropped without being compared with the date.
    r.Word();
    r.Take(',');
    r.SkipSpaces();
  }
  if ((f.day = r.Number(1, 2)) < 0) return std::nullopt;
  r.SkipSpaces();
  r.Take('-');  // "15-Dec-2026" turns up as well
  if ((f.month = MonthOfName(r.Word())) == 0) return std::nullopt;
  r.SkipSpaces();
  r.Take('-');
  int yearDigits = 0;
  // Two or four digits pass; a single digit already fails in Number.
  if ((f.year = r.Number(2, 4, &yearDigits)) < 0 || yearDigits == 3) return std::nullopt;
  // 49 becomes 2049 and 50 becomes 1950.
  if (yearDigits == 2) f.year += f.year < 50 ? 2000 : 1900;
  r.SkipSpaces();
  if (!r.AtEnd()) {
    if ((f.hour = r.Number(1, 2)) < 0 || !r.Take(':') || (f.minute = r.Number(2, 2)) < 0)
      return std::nullopt;
    // Seconds are optional, but a second colon must be followed by two digits.
    if (r.Take(':') && (f.second = r.Number(2, 2)) < 0) return std::nullopt;
    r.SkipSpaces();
    if (r.Peek() == '+' || r.Peek() == '-') {
      if (!ReadNumericOffset(r, f.offsetMinutes)) return std::nullopt;
    } else {
      // Without a zone the word is empty and the offset 0. Text after the zone name is not looked
      // at.
      f.offsetMinutes = OffsetOfZoneName(r.Word());
    }
  }
  return ToEpoch(f);
}

// YYYY[-MM[-DD]][(T| )hh:mm[:ss[.fff]]][Z|+hh:mm|-hhmm]
std::optional<std::int64_t> ParseIso8601(std::string_view text) {
  Reader r{text};
  Fields f;
  r.SkipSpaces();
  if ((f.year = r.Number(4, 4)) < 0) return std::nullopt;
  if (r.Take('-')) {
    if ((f.month = r.Number(2, 2)) < 0) return std::nullopt;
    if (r.Take('-') && (f.day = r.Number(2, 2)) < 0) return std::nullopt;
  }
  // A blank counts as the separator only with a digit behind it; trailing blanks are left for
  // SkipSpaces below.
  if (r.Take('T') || r.Take('t') || (r.Peek() == ' ' && r.at + 1 < text.size() &&
                                     std::isdigit(static_cast<unsigned char>(text[r.at + 1])) &&
                                     r.Take(' '))) {
    if ((f.hour = r.Number(2, 2)) < 0 || !r.Take(':') || (f.minute = r.Number(2, 2)) < 0)
      return std::nullopt;
    if (r.Take(':') && (f.second = r.Number(2, 2)) < 0) return std::nullopt;
    // Fractions are read past and dropped, not rounded.
    if (r.Take('.') || r.Take(','))
      while (std::isdigit(static_cast<unsigned char>(r.Peek()))) ++r.at;
    if (!(r.Take('Z') || r.Take('z')) && (r.Peek() == '+' || r.Peek() == '-') &&
        !ReadNumericOffset(r, f.offsetMinutes))
      return std::nullopt;
  }
  r.SkipSpaces();
  // Leftovers fail the whole date: "20261215" stops after the year with "1215" unread.
  if (!r.AtEnd()) return std::nullopt;
  return ToEpoch(f);
}

}  // namespace

std::optional<std::int64_t> ParseFeedDate(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  text.remove_prefix(start);
  if (text.empty()) return std::nullopt;
  // Four digits and a dash (or nothing) begin the ISO form; everything else is RFC 822.
  const bool iso = text.size() >= 4 && std::isdigit(static_cast<unsigned char>(text[0])) &&
                   std::isdigit(static_cast<unsigned char>(text[1])) &&
                   std::isdigit(static_cast<unsigned char>(text[2])) &&
                   std::isdigit(static_cast<unsigned char>(text[3]));
  // The four digits alone decide, and a text that fails in one form is not tried in the other.
  return iso ? ParseIso8601(text) : ParseRfc822(text);
}

std::string FormatUtcIso8601(std::int64_t secondsSinceEpoch) {
  using namespace std::chrono;
  const sys_seconds time{seconds{secondsSinceEpoch}};
  // floor rounds down for times before 1970 too, which keeps the clock part positive: -1 gives
  // 1969-12-31T23:59:59Z.
  const sys_days day = floor<days>(time);
  const year_month_day date{day};
  const hh_mm_ss clock{time - day};
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return text;
}

}  // namespace news
