#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace news {

// Plain text of an HTML fragment, the ticker's way: tags (and stray halves of tags) removed,
// "&nbsp" and "&gt" dropped, "&quot;", "&#39;" and "&amp;" turned into their characters.
std::string HtmlToText(std::string_view html);

// The item list's line text of a title: its plain text, and in the scrolling-text list
// (`scrollingTextWidth` = the item list's width in pixels) cut to what fits that width, with
// "..." at the end. Nothing given: the HTML list, which shows the whole text.
// Lengths count characters (UTF-8 code points), never bytes.
inline constexpr int kDesignTextWidth = 415;
std::string ItemTitleText(std::string_view title, std::optional<int> scrollingTextWidth);

}  // namespace news
