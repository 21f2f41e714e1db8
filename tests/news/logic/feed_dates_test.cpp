/*
 * Checks that RFC 822 and ISO 8601 dates become the same UTC instant, and that other text gives no
 * date. Each parsed value is formatted again, so the tables can compare readable text instead of
 * seconds.
 */
#include "news/feeds/feed_dates.h"

#include <gtest/gtest.h>

namespace {

using news::FormatUtcIso8601;
using news::ParseFeedDate;

TEST(FeedDates, ReadRfc822AndIso8601IntoUtc) {
  struct Case {
    const char* text;
    const char* utc;
  };
  // The offset is subtracted to reach UTC: 23:30 on the 14th at -0630 is 30:00, which is 06:00 on
  // the 15th. A missing zone counts as UTC, missing seconds as 0, and fractions are dropped.
  // Two-digit years fall in either century (26 is 2026, 99 is 1999), and second 60 becomes 59.
  const Case cases[] = {
      {"Tue, 15 Dec 2026 06:00:00 GMT", "2026-12-15T06:00:00Z"},
      {"Tue, 15 Dec 2026 07:00:00 +0100", "2026-12-15T06:00:00Z"},
      {"Mon, 14 Dec 2026 23:30:00 -0630", "2026-12-15T06:00:00Z"},
      {"15 Dec 2026 01:00:00 EST", "2026-12-15T06:00:00Z"},
      {"Tue, 15 Dec 2026 02:00:00 EDT", "2026-12-15T06:00:00Z"},
      {"Tue, 15 Dec 2026 00:00:00 CST", "2026-12-15T06:00:00Z"},
      {"Mon, 14 Dec 2026 22:00:00 PST", "2026-12-15T06:00:00Z"},
      {"Mon, 14 Dec 2026 23:00:00 PDT", "2026-12-15T06:00:00Z"},
      {"Tue, 15 Dec 26 06:00 UT", "2026-12-15T06:00:00Z"},
      {"Wed, 15 Dec 99 06:00:00 Z", "1999-12-15T06:00:00Z"},
      {"  tue, 15 dec 2026 06:00:00  ", "2026-12-15T06:00:00Z"},
      {"Tue, 15 Dec 2026 07:00:00 +01:00", "2026-12-15T06:00:00Z"},
      {"Thu, 01 Jan 1970 00:00:00 +0000", "1970-01-01T00:00:00Z"},
      {"2026-12-15T06:00:00Z", "2026-12-15T06:00:00Z"},
      {"2026-12-15T07:00:00+01:00", "2026-12-15T06:00:00Z"},
      {"2026-12-15T01:00:00.250-05:00", "2026-12-15T06:00:00Z"},
      {"2026-12-15T06:00Z", "2026-12-15T06:00:00Z"},
      {"2026-12-15 06:00:00", "2026-12-15T06:00:00Z"},
      {"2026-12-15", "2026-12-15T00:00:00Z"},
      {"2024-02-29T23:59:60Z", "2024-02-29T23:59:59Z"},
  };
  for (const auto& c : cases) {
    const auto seconds = ParseFeedDate(c.text);
    // Stops the test here, since the next line dereferences the result.
    ASSERT_TRUE(seconds) << c.text;
    EXPECT_EQ(FormatUtcIso8601(*seconds), c.utc) << c.text;
  }
}

TEST(FeedDates, TextThatIsNoDateGivesNothing) {
  // Fields must be in range, the day must exist in its month, and nothing may follow a complete
  // date.
  for (const char* text : {"", "   ", "yesterday", "Tue, 32 Dec 2026 07:00:00 GMT",
                           "Tue, 15 Foo 2026 07:00:00 GMT", "Tue, 15 Dec 2026 25:00:00 GMT",
                           "Tue, 15 Dec 2026 07:00:00 +1", "2026-13-01", "2026-02-30",
                           "2026-12-15T25:00:00Z", "2026-12-15T06:00:00Z trailing"})
    EXPECT_FALSE(ParseFeedDate(text)) << text;
}

}  // namespace
