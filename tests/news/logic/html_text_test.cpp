#include "news/feeds/html_text.h"

#include <gtest/gtest.h>

namespace {

using news::HtmlToText;
using news::ItemTitleText;

TEST(HtmlToText, FollowsTheTickerRules) {
  struct Case {
    const char* html;
    const char* text;
  };
  const Case cases[] = {
      {"", ""},
      {"plain words", "plain words"},
      {"<b>Bold</b> news <a href=\"x\">here</a>", "Bold news here"},
      // A lone ">" takes everything before it, a lone "<" everything after it.
      {"a > b", " b"},
      {"a < b", "a "},
      {"x<i>y</i>z>w", "w"},
      {"> < >", " "},
      {"<a href='x'>link</a", "link"},
      // Entities: only the names of &nbsp and &gt go (the ";" stays), in any case.
      {"A&nbsp;B", "A;B"},
      {"&NBSP;&Gt;x", ";;x"},
      {"a &gt; b", "a ; b"},
      {"&lt;b&gt;", "&lt;b;"},
      {"&quot;Hi&quot; &amp; it&#39;s", "\"Hi\" & it's"},
      // One pass each, in order: "&amp;quot;" becomes "&quot;" and stays so.
      {"&amp;quot;", "&quot;"},
      {"<p>Привет &amp; мир</p>", "Привет & мир"},
  };
  for (const auto& c : cases) EXPECT_EQ(HtmlToText(c.html), c.text) << c.html;
}

TEST(ItemTitleText, CutsToTheListWidthByCharacters) {
  const std::string fits(68, 'a');
  const std::string tooLong(69, 'b');
  EXPECT_EQ(ItemTitleText(fits, news::kDesignTextWidth), fits);
  EXPECT_EQ(ItemTitleText(tooLong, news::kDesignTextWidth), std::string(65, 'b') + "...");
  EXPECT_EQ(ItemTitleText("<b>" + tooLong + "</b>", news::kDesignTextWidth),
            std::string(65, 'b') + "...");
  // The HTML list shows whole titles.
  EXPECT_EQ(ItemTitleText("<i>" + tooLong + "</i>", std::nullopt), tooLong);

  // Characters, not bytes: 68 Cyrillic letters (136 bytes) fit, 69 are cut on a letter.
  std::string cyrillic68, cyrillic65;
  for (int i = 0; i < 68; ++i) cyrillic68 += "ж";
  for (int i = 0; i < 65; ++i) cyrillic65 += "ж";
  EXPECT_EQ(ItemTitleText(cyrillic68, news::kDesignTextWidth), cyrillic68);
  EXPECT_EQ(ItemTitleText(cyrillic68 + "ж", news::kDesignTextWidth), cyrillic65 + "...");

  // 300 pixels hold 300 / 415 x 70 = 50.6, so 51: up to 49 characters stay.
  EXPECT_EQ(ItemTitleText(std::string(49, 'c'), 300), std::string(49, 'c'));
  EXPECT_EQ(ItemTitleText(std::string(50, 'c'), 300), std::string(46, 'c') + "...");
}

}  // namespace
