/*
 * Turns feed texts and an item index into the ticker's header and list, as style-tagged lines or
 * as HTML rows. MakeTickerHeader and MakeListPage work out the content; HeaderLines,
 * StyledListLines and HtmlListRows only dress it for output. Item indexes count from 0, while the
 * numbers shown count from 1. No state is kept, so the caller holds the current index.
 */
#include "news/logic/ticker_lines.h"

namespace news {

// With 10 items, a request for 10 gives 0 and -1 gives 9.
int WrapItemIndex(int requested, int itemCount) {
  if (requested >= itemCount) return 0;
  if (requested == -1) return itemCount - 1;
  return requested;
}

TickerHeader MakeTickerHeader(const std::string& feedTitle, const std::string& feedDescription,
                              const std::string& firstItemTime, int itemCount) {
  TickerHeader header;
  header.title = feedTitle.empty() ? "No Title" : feedTitle;
  // An item without a date has no time to show; the line then starts with what follows.
  std::string& line = header.timeLine;
  line = firstItemTime;
  // The comma goes in only when something precedes the part: "10:15, Daily news, 12 Posts", but
  // just "12 Posts" without time and description.
  auto append = [&line](const std::string& part) { line += (line.empty() ? "" : ", ") + part; };
  if (!feedDescription.empty()) append(feedDescription);
  append(std::to_string(itemCount) + " Posts");
  return header;
}

std::vector<std::string> HeaderLines(const TickerHeader& header) {
  return {"<Title1>" + header.title, "<Text2> - " + header.timeLine, "<line>"};
}

ListPage MakeListPage(const std::vector<std::string>& titleTexts, int itemIndex) {
  const int count = static_cast<int>(titleTexts.size());
  ListPage page;
  // Up to ten items everything is listed; beyond that, pages of ten from the tenth item on.
  page.start = itemIndex > 8 && count > 10 ? (itemIndex / 10) * 10 : 0;
  // Relative to page.start, not to the feed: item 23 of 30 gives start 20 and highlight 3, the
  // line numbered 24.
  page.highlight = itemIndex % 10;
  // Runs to the last item rather than stopping after ten, so a page also holds the lines that
  // follow it.
  for (int i = page.start; i < count; ++i)
    page.lines.push_back(std::to_string(i + 1) + ". " + titleTexts[static_cast<std::size_t>(i)]);
  return page;
}

std::vector<std::string> StyledListLines(const ListPage& page) {
  std::vector<std::string> styled;
  for (std::size_t j = 0; j < page.lines.size(); ++j)
    styled.push_back((static_cast<int>(j) == page.highlight ? "<text3>" : "<text1>") + page.lines[j]);
  return styled;
}

// Index 9 of 25 ends a page; index 9 of 10 does not, as nothing follows.
bool PageEndsAt(int itemIndex, int itemCount) { return itemIndex % 10 == 9 && itemIndex + 1 < itemCount; }

std::vector<std::string> FollowingLines(const std::vector<std::string>& titleTexts, int itemIndex) {
  std::vector<std::string> lines;
  // Numbering carries on from the feed position: after index 9 the first line starts with "11. ".
  // At the last item the result is empty.
  for (std::size_t i = static_cast<std::size_t>(itemIndex) + 1; i < titleTexts.size(); ++i)
    lines.push_back("<text1>" + std::to_string(i + 1) + ". " + titleTexts[i]);
  return lines;
}

std::string HtmlListRows(const ListPage& page) {
  std::string rows;
  for (std::size_t j = 0; j < page.lines.size(); ++j) {
    if (static_cast<int>(j) == page.highlight)
      rows += "<tr height=\"24\"><td nowrap><b>" + page.lines[j] + "</font></b></td></tr>";
    else
      rows += "<tr height=\"24\"><td nowrap>" + page.lines[j] + "</td></tr>";
    rows += "\r\n";
  }
  return rows;
}

void ReplaceFirst(std::string& text, const std::string& placeholder, const std::string& value) {
  // Searched once only, so a value that contains its own placeholder is not expanded again.
  const auto at = text.find(placeholder);
  if (at != std::string::npos) text.replace(at, placeholder.size(), value);
}

// The template is taken by value, so the caller's text keeps its placeholders.
std::string FillListTemplate(std::string templateText, const std::string& title,
                             const std::string& timeLine, const std::string& listRows) {
  ReplaceFirst(templateText, "##BlogName##", title);
  ReplaceFirst(templateText, "##TimeTag##", timeLine);
  ReplaceFirst(templateText, "##BlogList##", listRows);
  return templateText;
}

}  // namespace news
