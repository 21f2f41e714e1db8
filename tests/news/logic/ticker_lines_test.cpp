/*
 * Checks the text side of the ticker: the numbered item list with its highlight, wrapping of the
 * item index, the header lines, and the HTML pages made from templates. The functions are called
 * with plain values and their results compared, so no window, timer or download is involved.
 * MakeListPage builds a page that StyledListLines and HtmlListRows then turn into two kinds of
 * output, while FollowingLines works from the titles directly.
 */
#include <gtest/gtest.h>

#include "news/logic/item_page.h"
#include "news/logic/ticker_lines.h"

namespace {

// Title "T<i>" carries the index from 0, while the list numbers from 1, so item 10 must read "11.
// T10". A shift by one shows at once.
std::vector<std::string> Titles(int count) {
  std::vector<std::string> titles;
  for (int i = 0; i < count; ++i) titles.push_back("T" + std::to_string(i));
  return titles;
}

TEST(TickerLines, PagesAndHighlightOfTheItemList) {
  struct Case {
    int count, itemIndex, firstNumber, lines, highlight;
    bool pageEnds;
  };
  // A page starts at the index rounded down to a multiple of ten, but lists through to the last
  // item. For 25 items and index 12 the start is 10: first number 11, 25 - 10 = 15 lines,
  // highlight 12 - 10 = 2.
  const Case cases[] = {
      {25, 3, 1, 25, 3, false},   // first page: every item listed
      {25, 9, 1, 25, 9, true},    // last item of the first page, more to come
      {25, 12, 11, 15, 2, false}, // second page: items 10..24
      {25, 24, 21, 5, 4, false},
      {10, 9, 1, 10, 9, false},   // nothing follows: no page scroll
      {11, 10, 11, 1, 0, false},
      {1, 0, 1, 1, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " items, index " << c.itemIndex);
    const auto page = news::MakeListPage(Titles(c.count), c.itemIndex);
    // Must stop the test on a mismatch, since front(), back() and the loop below rely on that many
    // lines.
    ASSERT_EQ(static_cast<int>(page.lines.size()), c.lines);
    EXPECT_EQ(page.lines.front(), std::to_string(c.firstNumber) + ". T" + std::to_string(c.firstNumber - 1));
    EXPECT_EQ(page.lines.back(), std::to_string(c.count) + ". T" + std::to_string(c.count - 1));
    const auto styled = news::StyledListLines(page);
    for (int j = 0; j < c.lines; ++j)
      EXPECT_EQ(styled[j].substr(0, 7), j == c.highlight ? "<text3>" : "<text1>") << j;
    // True needs both the tenth place of a page and an item after it: index 9 of 25 ends the page,
    // index 9 of 10 does not.
    EXPECT_EQ(news::PageEndsAt(c.itemIndex, c.count), c.pageEnds);
  }
}

TEST(TickerLines, AfterAPageScrollTheFollowingItemsArePlain) {
  // Index 9 is the item just left, so the lines begin with item 10 and run to item 24, 15 in
  // number.
  const auto lines = news::FollowingLines(Titles(25), 9);
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines.front(), "<text1>11. T10");
  EXPECT_EQ(lines.back(), "<text1>25. T24");
}

TEST(TickerLines, ItemIndexWraps) {
  EXPECT_EQ(news::WrapItemIndex(5, 5), 0);
  EXPECT_EQ(news::WrapItemIndex(-1, 5), 4);
  EXPECT_EQ(news::WrapItemIndex(3, 5), 3);
}

TEST(TickerLines, Header) {
  const auto full = news::MakeTickerHeader("Feed", "About things", "15/12/26 06:00:00", 25);
  EXPECT_EQ(news::HeaderLines(full),
            (std::vector<std::string>{"<Title1>Feed", "<Text2> - 15/12/26 06:00:00, About things, 25 Posts",
                                      "<line>"}));
  // Empty parts drop out along with their separators, and an empty title gets a substitute.
  const auto bare = news::MakeTickerHeader("", "", "", 0);
  EXPECT_EQ(bare.title, "No Title");
  EXPECT_EQ(bare.timeLine, "0 Posts") << "no date, no description: no empty parts";
}

TEST(TickerLines, HtmlListFillsTheFirstPlaceholders) {
  const auto page = news::MakeListPage(Titles(3), 1);
  const std::string rows = news::HtmlListRows(page);
  EXPECT_EQ(rows,
            "<tr height=\"24\"><td nowrap>1. T0</td></tr>\r\n"
            "<tr height=\"24\"><td nowrap><b>2. T1</font></b></td></tr>\r\n"
            "<tr height=\"24\"><td nowrap>3. T2</td></tr>\r\n");
  // Each placeholder is replaced once, at its first place. The second ##BlogName## stays as text.
  EXPECT_EQ(news::FillListTemplate("<h1>##BlogName##</h1>##TimeTag##<table>##BlogList##</table>##BlogName##",
                                   "Name", "Time", "R"),
            "<h1>Name</h1>Time<table>R</table>##BlogName##");
  EXPECT_EQ(news::FillListTemplate("no placeholders", "Name", "Time", "R"), "no placeholders");
}

TEST(ItemPage, TemplateAndBuiltInPage) {
  // Values go in unescaped: the ampersand and the tags arrive as given.
  EXPECT_EQ(news::FillItemTemplate("##title##|##description##|##time##|##title##", "A & B", "<p>d</p>", "t"),
            "A & B|<p>d</p>|t|##title##");
  const std::string page = news::BuiltInItemPage("Title", "<b>Body</b>", "15/12/26 06:00:00");
  EXPECT_NE(page.find("<font color=\"#FFFFFF\">Title</font></h3><font color=\"#FFFFFF\"><b>Body</b></font>"),
            std::string::npos);
  EXPECT_NE(page.find("color=\"#7C7C7C\">15/12/26 06:00:00, Press Enter to read...</font>"), std::string::npos);
  // "</html>" has 7 characters, so nothing, not even a line end, may follow it.
  EXPECT_EQ(page.rfind("</html>"), page.size() - 7);
  // A lone LF, a CR LF pair and a lone CR each count as one line end, and a last line without one
  // gets it. The next check shows that an existing final line end is not doubled.
  EXPECT_EQ(news::AsCrLfLines("a\nb\r\nc\rd"), "a\r\nb\r\nc\r\nd\r\n");
  EXPECT_EQ(news::AsCrLfLines("a\n"), "a\r\n");
}

}  // namespace
