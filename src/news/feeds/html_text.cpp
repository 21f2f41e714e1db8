#include "news/feeds/html_text.h"

#include <cctype>

#include "core/display_text.h"

namespace news {
namespace {

// Every tag goes, and so does whatever a stray half of a tag leaves ambiguous: a ">" with no
// "<" before it takes all text up to it, a "<" that is never closed takes all text after it.
// One left-to-right pass: text before a complete tag is final unless a later stray ">" wipes it.
std::string StripTags(std::string_view html) {
  std::string kept;
  std::size_t cursor = 0;
  while (cursor < html.size()) {
    const std::size_t first = html.find_first_of("<>", cursor);
    if (first == std::string_view::npos) {
      kept.append(html.substr(cursor));
      break;
    }
    if (html[first] == '>') {
      kept.clear();
      cursor = first + 1;
      continue;
    }
    kept.append(html.substr(cursor, first - cursor));
    const std::size_t close = html.find('>', first + 1);
    if (close == std::string_view::npos) break;
    cursor = close + 1;
  }
  return kept;
}

bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view word) {
  if (text.size() - at < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[at + i])) != word[i]) return false;
  return true;
}

std::string DeleteAllNoCase(std::string_view text, std::string_view lowerWord) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (StartsWithNoCase(text, i, lowerWord)) {
      i += lowerWord.size();
    } else {
      out += text[i++];
    }
  }
  return out;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(from, start)) != std::string_view::npos;
       start = at + from.size()) {
    out.append(text.substr(start, at - start));
    out.append(to);
  }
  out.append(text.substr(start));
  return out;
}

std::size_t CodePointCount(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace

std::string HtmlToText(std::string_view html) {
  std::string text = StripTags(html);
  // Only the entity names go; a following ";" stays, as it always has in these lines.
  text = DeleteAllNoCase(text, "&nbsp");
  text = DeleteAllNoCase(text, "&gt");
  text = ReplaceAll(text, "&quot;", "\"");
  text = ReplaceAll(text, "&#39;", "'");
  return ReplaceAll(text, "&amp;", "&");
}

std::string ItemTitleText(std::string_view title, std::optional<int> scrollingTextWidth) {
  std::string text = HtmlToText(title);
  if (!scrollingTextWidth) return text;
  // 70 characters fit the design width of 415 pixels; round to the nearest (415 is odd, so
  // no exact halves can arise).
  const long long scaled = static_cast<long long>(*scrollingTextWidth) * 70;
  long long fits = scaled / kDesignTextWidth;
  if (2 * (scaled % kDesignTextWidth) > kDesignTextWidth) ++fits;
  if (static_cast<long long>(CodePointCount(text)) <= fits - 2) return text;
  const long long keep = fits - 5 > 0 ? fits - 5 : 0;
  return std::string(core::FirstCodePoints(text, static_cast<std::size_t>(keep))) + "...";
}

}  // namespace news
