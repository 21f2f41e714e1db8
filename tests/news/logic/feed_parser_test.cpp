/*
 * Checks that RSS, RDF, Atom and podcast documents all end up in the same feed model, and what
 * remains of a model when parsing fails. Inline documents pin the fallbacks for links, texts and
 * dates, while tables of files cover the formats and encodings. The failure tests start from a
 * model that is already filled, because a document that is not well formed must leave it alone
 * while an unknown root empties its items. The last test feeds in entity declarations that would
 * grow enormously or pull in a local file, and checks that neither shows in the result.
 */
#include "news/feeds/feed_parser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "../../support/outside_corpus.h"
#include "news/feeds/feed_dates.h"

namespace {

using news::FeedKind;
using news::FeedModel;
using news::ParseFeed;

// File names are appended directly, so the closing slash is needed.
const std::string kFixtures = std::string(ORVANE_NEWS_FIXTURES) + "feeds/";
const std::string kCorpusFeeds = testing_support::CorpusPath("feeds/");

std::string ReadFile(const std::string& path) {
  // Binary mode hands the parser the exact bytes, which matters for the byte-order mark and the
  // declared encodings.
  std::ifstream in(path, std::ios::binary);
  // ASSERT cannot be used in a function that returns a value. An unreadable file is therefore
  // recorded as a failure and the read carries on with what the stream gives.
  EXPECT_TRUE(in) << path;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string ReadFixture(const std::string& name) { return ReadFile(kFixtures + name); }

// What a feed file must give: the kind, the feed title, the item count (0: not checked) and the
// first item's title (nullptr: not checked), link (nullptr: not checked) and UTC date.
struct FileCase {
  const char* file;
  FeedKind kind;
  const char* title;
  std::size_t items;
  const char* firstTitle;
  const char* firstLink;
  // An empty string expects an item without a date. The field is read only when firstTitle is set,
  // so it may be nullptr otherwise.
  const char* firstDate;
};

std::string Utc(const std::optional<std::int64_t>& date) {
  // A missing date becomes "", which lets the tables state "no date" as plain text.
  return date ? news::FormatUtcIso8601(*date) : "";
}

FeedModel Parsed(std::string_view document) {
  FeedModel model;
  std::string error;
  // A failed parse is recorded but does not stop the caller, so tests check the item count with
  // ASSERT before they index into the items.
  EXPECT_TRUE(ParseFeed(document, model, error)) << error;
  return model;
}

// A feed already on screen, to see what a failed parse leaves of it.
FeedModel ShownFeed() {
  FeedModel model;
  model.kind = FeedKind::Atom;
  model.title = "Shown";
  model.description = "shown description";
  model.items.push_back({"Old item", "http://old.example/", "<p>old</p>", 1});
  return model;
}

TEST(FeedParser, Rss2ChannelAndItemsWithTheirFallbacks) {
  const FeedModel model = Parsed(R"(<?xml version="1.0"?>
<rss version="2.0" xmlns:dc="http://purl.org/dc/elements/1.1/"
     xmlns:content="http://purl.org/rss/1.0/modules/content/" xmlns:atom="http://www.w3.org/2005/Atom">
 <channel>
  <atom:link href="http://example.com/self" rel="self"/>
  <title>
    Example   News
  </title>
  <link>http://example.com/</link>
  <description>All the news</description>
  <pubDate>Tue, 15 Dec 2026 06:00:00 GMT</pubDate>
  <item>
   <title>First &amp; &lt;best&gt;</title>
   <link> http://example.com/1 </link>
   <description><![CDATA[<p>One</p>]]></description>
   <pubDate>Tue, 15 Dec 2026 07:00:00 +0100</pubDate>
  </item>
  <item>
   <title>Second</title>
   <guid>http://example.com/2</guid>
   <content:encoded>&lt;b&gt;Two&lt;/b&gt;</content:encoded>
   <dc:date>2026-12-15T05:00:00Z</dc:date>
  </item>
  <item>
   <guid isPermaLink="false">tag:example.com,2026:3</guid>
   <description>Three <b>bold</b></description>
   <pubDate>not a date</pubDate>
  </item>
 </channel>
</rss>)");
  // The kind comes out as Rss and the version is the text of the root's attribute.
  EXPECT_EQ(model.kind, FeedKind::Rss);
  EXPECT_EQ(model.version, "2.0");
  // Line breaks and runs of spaces in the title fold into single spaces.
  EXPECT_EQ(model.title, "Example News");
  // The atom:link that comes first in the channel is not mistaken for its link.
  EXPECT_EQ(model.link, "http://example.com/");
  EXPECT_EQ(model.description, "All the news");
  // The feed's own date stays as written, unlike the item dates, which are parsed.
  EXPECT_EQ(model.date, "Tue, 15 Dec 2026 06:00:00 GMT");
  ASSERT_EQ(model.items.size(), 3u);

  // Here the entities are decoded once, and the link below loses the spaces around it.
  EXPECT_EQ(model.items[0].Title, "First & <best>");
  EXPECT_EQ(model.items[0].Link, "http://example.com/1");
  EXPECT_EQ(model.items[0].Description, "<p>One</p>");
  EXPECT_EQ(Utc(model.items[0].PubDate), "2026-12-15T06:00:00Z");

  // This item has none of the usual elements except a title: the guid serves as link,
  // content:encoded as description and dc:date as date.
  EXPECT_EQ(model.items[1].Link, "http://example.com/2");
  EXPECT_EQ(model.items[1].Description, "<b>Two</b>");
  EXPECT_EQ(Utc(model.items[1].PubDate), "2026-12-15T05:00:00Z");

  // No title, a guid that is no address, markup written into the feed, an unreadable date.
  EXPECT_EQ(model.items[2].Title, "");
  EXPECT_EQ(model.items[2].Link, "");
  EXPECT_EQ(model.items[2].Description, "Three <b>bold</b>");
  EXPECT_FALSE(model.items[2].PubDate);
}

TEST(FeedParser, AtomLinksContentKindsAndDates) {
  const FeedModel model = Parsed(R"(<feed xmlns="http://www.w3.org/2005/Atom" xml:base="http://example.org/">
 <title type="html">Atom &amp;lt;News&amp;gt;</title>
 <subtitle>What happened</subtitle>
 <link rel="self" href="http://example.org/feed.atom"/>
 <link rel="alternate" href="http://example.org/"/>
 <updated>2026-12-15T06:00:00Z</updated>
 <entry xml:base="2026/">
  <title>Plain &lt;title&gt;</title>
  <link rel="edit" href="http://example.org/edit/1"/>
  <link rel="alternate" type="text/html" href="posts/1"/>
  <summary>1 &lt; 2 &amp; fine</summary>
  <content type="html">&lt;p&gt;not this&lt;/p&gt;</content>
  <published>2026-12-15T07:00:00+01:00</published>
  <updated>2026-12-16T00:00:00Z</updated>
 </entry>
 <entry>
  <title type="xhtml"><div xmlns="http://www.w3.org/1999/xhtml">An <em>xhtml</em> title</div></title>
  <link rel="enclosure" href="http://example.org/a.mp3"/>
  <link rel="related" href="http://example.org/b"/>
  <content type="xhtml"><div xmlns="http://www.w3.org/1999/xhtml"><p>Body</p></div></content>
  <updated>2026-12-15T04:00:00Z</updated>
 </entry>
 <entry>
  <title type="html">&lt;b&gt;Escaped&lt;/b&gt;</title>
  <link href="http://example.org/3"/>
  <content type="html">&lt;p&gt;Three&lt;/p&gt;</content>
 </entry>
</feed>)");
  EXPECT_EQ(model.kind, FeedKind::Atom);
  // Decoding the XML once leaves "Atom &lt;News&gt;". Then "&gt" is dropped and its ";" stays, the
  // same result the HtmlToText tests expect. The entry titles further down keep their markup.
  EXPECT_EQ(model.title, "Atom &lt;News;");
  EXPECT_EQ(model.description, "What happened");
  // The rel="self" link comes first in the document but is passed over for the alternate one.
  EXPECT_EQ(model.link, "http://example.org/");
  EXPECT_EQ(model.date, "2026-12-15T06:00:00Z");
  ASSERT_EQ(model.items.size(), 3u);

  // Summary before content; plain text made into HTML; rel="alternate" resolved by the
  // entry's and the feed's xml:base.
  EXPECT_EQ(model.items[0].Title, "Plain <title>");
  EXPECT_EQ(model.items[0].Link, "http://example.org/2026/posts/1");
  EXPECT_EQ(model.items[0].Description, "1 &lt; 2 &amp; fine");
  // The published date wins over the later updated one, and 07:00 at +01:00 is 06:00 UTC.
  EXPECT_EQ(Utc(model.items[0].PubDate), "2026-12-15T06:00:00Z");

  // No alternate link: the first one. XHTML without its wrapping div.
  EXPECT_EQ(model.items[1].Title, "An <em>xhtml</em> title");
  EXPECT_EQ(model.items[1].Link, "http://example.org/a.mp3");
  EXPECT_EQ(model.items[1].Description, "<p>Body</p>");
  // Without a published date, the updated one is used.
  EXPECT_EQ(Utc(model.items[1].PubDate), "2026-12-15T04:00:00Z");

  // One level of escaping is removed and the tags that appear are kept.
  EXPECT_EQ(model.items[2].Title, "<b>Escaped</b>");
  EXPECT_EQ(model.items[2].Link, "http://example.org/3");
  EXPECT_EQ(model.items[2].Description, "<p>Three</p>");
  EXPECT_FALSE(model.items[2].PubDate);
}

TEST(FeedParser, Atom03EscapedAndInlineContent) {
  const FeedModel model = Parsed(R"(<feed version="0.3" xmlns="http://purl.org/atom/ns#">
 <title>Old Atom</title>
 <tagline>Taglines were subtitles</tagline>
 <modified>2004-01-01T00:00:00Z</modified>
 <entry>
  <title>One</title>
  <link rel="alternate" type="text/html" href="http://example.net/1"/>
  <content type="text/html" mode="escaped">&lt;i&gt;escaped&lt;/i&gt;</content>
  <issued>2004-01-02T10:00:00-02:00</issued>
 </entry>
 <entry>
  <title>Two</title>
  <content type="application/xhtml+xml" mode="xml"><div xmlns="http://www.w3.org/1999/xhtml">inline <b>xml</b></div></content>
  <modified>2004-01-03T00:00:00Z</modified>
 </entry>
</feed>)");
  EXPECT_EQ(model.version, "0.3");
  // In this older format the tagline fills the description and modified gives the feed date.
  EXPECT_EQ(model.description, "Taglines were subtitles");
  EXPECT_EQ(model.date, "2004-01-01T00:00:00Z");
  ASSERT_EQ(model.items.size(), 2u);
  // Escaped content is decoded once. The inline XML of the second entry is written out as markup
  // instead, without its wrapping div.
  EXPECT_EQ(model.items[0].Description, "<i>escaped</i>");
  // Taken from issued: 10:00 at -02:00 is 12:00 UTC. The second entry has only modified, which is
  // used in its place.
  EXPECT_EQ(Utc(model.items[0].PubDate), "2004-01-02T12:00:00Z");
  EXPECT_EQ(model.items[1].Description, "inline <b>xml</b>");
  EXPECT_EQ(Utc(model.items[1].PubDate), "2004-01-03T00:00:00Z");
}

// Declared ahead because both file tests call it before its definition.
void ExpectFileModel(const std::string& folder, const FileCase& c);

TEST(FeedParser, FeedFilesOfEachFormatAndEncoding) {
  const FileCase cases[] = {
      // Declared ISO-8859-1, after a blank line.
      {"rss091_latin1.rss", FeedKind::Rss, "Diário do Exemplo - Colunas", 2,
       "Ação à vista: três gols de cabeça", "http://diario.example/colunas/1.shtml", ""},
      {"rss2.xml", FeedKind::Rss, "Fixture Channel", 2, "First fixture item",
       "http://fixture.example/items/1", "2021-03-01T08:30:00Z"},
      {"rss090.rdf", FeedKind::Rdf, "Simple RDF Channel", 2, "Early item one",
       "http://rdf.example/1", ""},
      {"rss10_dc.rdf", FeedKind::Rdf, "RDF Ten Channel", 2, "Dated item", "http://rdf10.example/a",
       "2021-03-01T08:15:00Z"},
      {"atom03.xml", FeedKind::Atom, "Atom Oh Three", 2, "Old draft entry",
       "http://atom03.example/entry/1", "2021-03-01T00:00:00Z"},
      {"atom10.xml", FeedKind::Atom, "Atom One", 2, "Standard entry",
       "http://atom10.example/entry/1", "2021-03-01T06:00:00Z"},
      {"itunes_podcast.xml", FeedKind::ITunes, "Fixture Podcast", 2, "Episode 2: Second talk",
       "http://podcast.example/episodes/2", "2017-08-10T15:29:17Z"},
      // Declared windows-1251.
      {"windows1251.xml", FeedKind::Rss, "Новости города / Раздел Новости", 1,
       "На площади открыли каток – и ёлку", "http://gorod.example/news/1/", "2014-01-22T14:31:31Z"},
      // A UTF-8 byte-order mark.
      {"rss_bom.xml", FeedKind::Rss, "Feed With A Mark", 1, "Only item", "http://bom.example/1", ""},
  };
  // The titles are compared with literals in this source, so a file declared in another encoding
  // must arrive converted.
  for (const auto& c : cases) ExpectFileModel(kFixtures, c);
  // The table has no field for the feed description, so it is checked separately for the two files
  // in single-byte encodings.
  EXPECT_EQ(Parsed(ReadFixture("rss091_latin1.rss")).description,
            "Primeiro diário em língua portuguesa");
  EXPECT_EQ(Parsed(ReadFixture("windows1251.xml")).description, "Лента новостей");
}

TEST(FeedParser, RealFeedsOfEachFormatAndEncoding) {
  // The corpus may be absent, and then this test is skipped rather than failed. The fixture test
  // above does not depend on it.
  if (!testing_support::CorpusPresent(kCorpusFeeds))
    GTEST_SKIP() << testing_support::NoCorpus(kCorpusFeeds);
  // Some expected links are mere labels such as "rss_0.9.item[0].link": link text that is no full
  // address comes through unchanged.
  const FileCase cases[] = {
      {"rome/core/rss_0.91U.xml", FeedKind::Rss, "rss_0.91U.channel.title", 2,
       "rss_0.91U.channel.item[0].title", "rss_0.91U.channel.item[0].link", ""},
      {"rome/core/rss_2.0.xml", FeedKind::Rss, "rss_2.0.channel.title", 2,
       "rss_2.0.channel.item[0].title", "rss_2.0.channel.item[0].link", "2001-01-01T00:00:00Z"},
      {"rome/core/rss_0.9.xml", FeedKind::Rdf, "rss_0.9.channel.title", 2, "rss_0.9.item[0].title",
       "rss_0.9.item[0].link", ""},
      {"rome/core/rss_1.0_DC_Sy.xml", FeedKind::Rdf, "rss_1.0.channel.title", 2,
       "rss_1.0.item[0].title", "rss_1.0.item[0].link", "2001-01-01T00:00:00Z"},
      {"rome/core/atom_0.3.xml", FeedKind::Atom, "atom_0.3.feed.title", 2,
       "atom_0.3.feed.entry[0].title", "atom_0.3.feed.entry[0].link^href", "2000-01-01T01:00:00Z"},
      {"rome/core/atom_1.0.xml", FeedKind::Atom, "atom_1.0.feed.title", 2,
       "atom_1.0.feed.entry[0].title", "http://example.com/blog/entry1", "2000-01-01T01:00:00Z"},
      {"node-feedparser/itunes_podcast_ios11.xml", FeedKind::ITunes,
       "Celticunderground:The Celtic Football Fan Podcast", 0, "Knowing Saint, Knowing Harry Ahaaa",
       "http://celticunderground.libsyn.com/knowing-saint-knowing-harry-ahaaa",
       "2017-08-10T15:29:17Z"},
      // Declared windows-1251.
      {"node-feedparser/iconv.xml", FeedKind::Rss, "Новости Оренбурга и области / Раздел Новости", 0,
       "В Бузулуке главные стройплощадки – детсад и Ледовый дворец",
       "http://www.oren.ru/news/2743422/", "2014-01-22T14:31:31Z"},
      // Declared ISO-8859-1, after a blank line.
      {"rss-parser/rss091.rss", FeedKind::Rss, "Folha.com - Colunas - Futebol na Rede", 0,
       "Vida de jogador: trocando seis por nada", nullptr, ""},
      // A UTF-8 byte-order mark.
      {"gofeed/parser/universal/rss_feed_bom.xml", FeedKind::Rss, "Feed Title", 0, nullptr,
       nullptr, nullptr},
  };
  for (const auto& c : cases) ExpectFileModel(kCorpusFeeds, c);
  EXPECT_EQ(Parsed(ReadFile(kCorpusFeeds + "rss-parser/rss091.rss")).description,
            "Primeiro jornal em tempo real em língua portuguesa");
  // An HTML page must be refused, and the model that was passed in must keep its title.
  FeedModel model = ShownFeed();
  std::string error;
  EXPECT_FALSE(ParseFeed(ReadFile(kCorpusFeeds + "node-feedparser/notafeed.html"), model, error));
  EXPECT_EQ(model.title, "Shown");
}

void ExpectFileModel(const std::string& folder, const FileCase& c) {
  // Adds the file name to each failure message below, since one loop runs many files.
  SCOPED_TRACE(c.file);
  const FeedModel model = Parsed(ReadFile(folder + c.file));
  EXPECT_EQ(model.kind, c.kind);
  EXPECT_EQ(model.title, c.title);
  if (c.items) {
    EXPECT_EQ(model.items.size(), c.items);
  }
  // Without a first title, the link and date are not checked either.
  if (!c.firstTitle) return;
  // Guards the indexing below, because an items value of 0 skips the count check above. It ends
  // only this function, so the caller's loop goes on to the next file.
  ASSERT_FALSE(model.items.empty());
  EXPECT_EQ(model.items[0].Title, c.firstTitle);
  if (c.firstLink) {
    EXPECT_EQ(model.items[0].Link, c.firstLink);
  }
  EXPECT_EQ(Utc(model.items[0].PubDate), c.firstDate);
}

TEST(FeedParser, DocumentThatIsNotWellFormedLeavesTheShownFeedWhole) {
  // A valid feed, so that its first half fails only because it is cut off.
  const std::string feed = ReadFixture("rss2.xml");
  // XML itself defines only lt, gt, amp, quot and apos, so &nbsp; without a declaration is an
  // error although HTML knows it.
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"not XML", "just some words"},
      {"HTML page", ReadFixture("not_a_feed.html")},
      {"truncated", feed.substr(0, feed.size() / 2)},
      {"undeclared HTML entity", "<rss><channel><title>a&nbsp;b</title></channel></rss>"},
  };
  for (const auto& [name, document] : cases) {
    // A fresh model for each case, so that damage done by one document cannot show up in the next.
    FeedModel model = ShownFeed();
    std::string error;
    EXPECT_FALSE(ParseFeed(document, model, error)) << name;
    // A refusal must also say why.
    EXPECT_FALSE(error.empty()) << name;
    EXPECT_EQ(model.title, "Shown") << name;
    ASSERT_EQ(model.items.size(), 1u) << name;
    EXPECT_EQ(model.items[0].Title, "Old item") << name;
  }
}

TEST(FeedParser, UnknownRootClearsTheItemsAndKeepsTheFeedTexts) {
  FeedModel model = ShownFeed();
  std::string error;
  // This document is well formed, so parsing gets as far as the root element. That is the
  // difference from the test above, where the items survive.
  EXPECT_FALSE(ParseFeed("<?xml version=\"1.0\"?><Opml><body/></Opml>", model, error));
  // Compared letter by letter, including the root name in its original case.
  EXPECT_EQ(error, "unkown format: Opml");
  EXPECT_TRUE(model.items.empty());
  EXPECT_EQ(model.title, "Shown");
  EXPECT_EQ(model.description, "shown description");
}

TEST(FeedParser, EntitiesAreNeverExpandedNorLoaded) {
  // An entity bomb: a thousand million "lol"s if expanded.
  std::string bomb = "<?xml version=\"1.0\"?>\n<!DOCTYPE rss [\n<!ENTITY lol0 \"lol\">\n";
  // Each level refers ten times to the one below: lol1 stands for 10 copies, lol2 for 100, and
  // lol9 for 10^9 copies of three characters, about 3 GB.
  for (int i = 1; i <= 9; ++i)
    bomb += "<!ENTITY lol" + std::to_string(i) + " \"" + [&] {
      // The lambda is called on the spot and yields the ten references for this level, so level 1
      // is ten times "&lol0;".
      std::string refs;
      for (int j = 0; j < 10; ++j) refs += "&lol" + std::to_string(i - 1) + ";";
      return refs;
    }() + "\">\n";
  bomb += "]>\n<rss version=\"2.0\"><channel><title>&lol9;</title>"
          "<item><title>&lol9;</title></item></channel></rss>";
  const auto started = std::chrono::steady_clock::now();
  FeedModel model;
  std::string error;
  // Refusing the document and accepting it with the references unexpanded are both fine. If it is
  // accepted, the titles must stay short.
  if (ParseFeed(bomb, model, error)) {
    EXPECT_LT(model.title.size(), 100u);
    ASSERT_EQ(model.items.size(), 1u);
    EXPECT_LT(model.items[0].Title.size(), 100u);
  }
  // Covers the refusing path too: a parser that expanded everything before giving up could fail
  // here.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));

  // One entity of 50 000 characters used 2000 times: 100 MB if expanded, here in attributes.
  const std::string big(50000, 'A');
  std::string refs;
  // Three characters each, so refs is 6000 characters long.
  for (int i = 0; i < 2000; ++i) refs += "&x;";
  const FeedModel blown = Parsed("<!DOCTYPE feed [<!ENTITY x \"" + big + "\">]><feed>"
                                 "<entry xml:base=\"" + refs + "\">"
                                 "<link href=\"" + refs + "\"/><title>" + refs + "</title>"
                                 "</entry></feed>");
  ASSERT_EQ(blown.items.size(), 1u);
  // The link may combine the base and the href, each 6000 characters as written, so the limit is
  // 12000. One expanded attribute alone would be 100 000 000.
  EXPECT_LT(blown.items[0].Link.size(), 2 * refs.size());
  // In element text the references stay exactly as they were written.
  EXPECT_EQ(blown.items[0].Title, refs);

  // External entities and DTDs that name a local file: its content never appears.
  const std::string secretPath = testing::TempDir() + "orvane-feed-secret.txt";
  // The temporary stream is closed at the end of this statement, so the text is in the file before
  // any document is parsed.
  std::ofstream(secretPath) << "SECRET-7d41";
  const std::string url = "file://" + secretPath;
  // Three ways to name the file: a general entity used in the text, a parameter entity used inside
  // the DTD, and an external DTD.
  const std::string documents[] = {
      "<!DOCTYPE rss [<!ENTITY s SYSTEM \"" + url + "\">]>"
      "<rss><channel><title>&s;</title><item><title>x&s;</title></item></channel></rss>",
      "<!DOCTYPE rss [<!ENTITY % p SYSTEM \"" + url + "\"> %p;]>"
      "<rss><channel><title>t</title></channel></rss>",
      "<!DOCTYPE rss SYSTEM \"" + url + "\"><rss><channel><title>t</title></channel></rss>",
  };
  for (const auto& document : documents) {
    FeedModel leaked;
    std::string message;
    // The result is ignored on purpose, since only leaked content counts as a failure here.
    ParseFeed(document, leaked, message);
    EXPECT_EQ(leaked.title.find("SECRET"), std::string::npos) << document;
    for (const auto& item : leaked.items)
      EXPECT_EQ(item.Title.find("SECRET"), std::string::npos) << document;
    // The error text is searched as well, because a message could quote what was read.
    EXPECT_EQ(message.find("SECRET"), std::string::npos) << document;
  }
  // The checks above are EXPECTs, which do not end the test, so a failed one still lets the file
  // be removed.
  std::filesystem::remove(secretPath);
}

}  // namespace
