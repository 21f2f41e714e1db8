/*
 * Builds the item panel's HTML and prepares text for saving by lines. A page is either a fixed
 * frame joined around title, description and time, or a template filled through ReplaceFirst. The
 * functions keep no state and don't call one another, so the caller picks which page to make.
 */
#include "news/logic/item_page.h"

#include "news/logic/ticker_lines.h"

namespace news {

std::string BuiltInItemPage(const std::string& title, const std::string& description,
                            const std::string& timeText) {
  return "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><meta http-equiv=\"Content-Type\" "
         "content=\"text/html; charset=utf-8\" /></head><body bgcolor=\"#1B1B1B\" topmargin=\"6\" "
         "leftmargin=\"6\" rightmargin=\"6\" bottommargin=\"6\"><table border=\"1\" width=\"100%\" "
         "bordercolor=\"#A5A5A5\" cellspacing=\"0\" cellpadding=\"8\"><tr><td><h3 align=\"center\">"
         "<font color=\"#FFFFFF\">" +
         title + "</font></h3><font color=\"#FFFFFF\">" + description +
         "</font><p align=\"right\"><span style=\"font-weight: 400\"><i><font size=\"1\" "
         "color=\"#7C7C7C\">" +
         timeText + ", Press Enter to read...</font></i></span></p></td></tr></table></body></html>";
}

std::string FillItemTemplate(std::string templateText, const std::string& title,
                             const std::string& description, const std::string& timeText) {
  // A template without one of the placeholders is no error: that step changes nothing and the next
  // still runs.
  ReplaceFirst(templateText, "##title##", title);
  ReplaceFirst(templateText, "##description##", description);
  ReplaceFirst(templateText, "##time##", timeText);
  return templateText;
}

std::string AsCrLfLines(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 16);
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", i);
    out.append(text, i, end == std::string::npos ? std::string::npos : end - i);
    out += "\r\n";
    if (end == std::string::npos) break;
    // CR LF counts as one break, a lone CR or LF as one too: "a\r\nb\n" gives two lines. A final
    // break adds no empty line, and empty text stays empty.
    i = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  return out;
}

}  // namespace news
