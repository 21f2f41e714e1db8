#pragma once
#include <string>
#include <vector>

// What the ticker writes: its header lines and the numbered item list of the current page,
// worked out from the feed's texts alone so that no window is needed to check them.
namespace news {

// The item a step asks for, brought into range: past the end wraps to the first, -1 to the last.
int WrapItemIndex(int requested, int itemCount);

struct TickerHeader {
  std::string title;     // the feed title, or "No Title"
  std::string timeLine;  // time of item 0, the feed description, the number of posts
};

// `firstItemTime`: the local time text of item 0 (empty when it carries no date).
TickerHeader MakeTickerHeader(const std::string& feedTitle, const std::string& feedDescription,
                              const std::string& firstItemTime, int itemCount);

// The header control's three styled lines.
std::vector<std::string> HeaderLines(const TickerHeader& header);

// One page of the list: the numbered lines "N. title" from item `start` to the last item, and
// which of them is the current item.
struct ListPage {
  int start = 0;
  int highlight = 0;
  std::vector<std::string> lines;
};

// `titleTexts`: the display text of every item's title, in feed order.
ListPage MakeListPage(const std::vector<std::string>& titleTexts, int itemIndex);

// The page as style-tagged lines of the list control: the current item bold, the rest plain.
std::vector<std::string> StyledListLines(const ListPage& page);

// The current item is the last of its page and more items follow: the list scrolls on.
bool PageEndsAt(int itemIndex, int itemCount);

// After a page has scrolled away: every item after `itemIndex`, plain, numbered.
std::vector<std::string> FollowingLines(const std::vector<std::string>& titleTexts, int itemIndex);

// The HTML list mode: one table row per line, the current one in bold, rows ended by CR LF.
std::string HtmlListRows(const ListPage& page);

// Fills the list template's first "##BlogName##", "##TimeTag##" and "##BlogList##".
std::string FillListTemplate(std::string templateText, const std::string& title,
                             const std::string& timeLine, const std::string& listRows);

// Replaces the first occurrence of `placeholder` (case-sensitive); the text unchanged without one.
void ReplaceFirst(std::string& text, const std::string& placeholder, const std::string& value);

}  // namespace news
