#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The one feed the news display holds: what the parser made of the last document that parsed.
// Plain data, no Qt, so the parser, the ticker's decisions and the tools share it.
namespace news {

enum class FeedKind { Rss, Rdf, Atom, ITunes };

struct FeedItem {
  std::string Title;
  std::string Link;
  std::string Description;  // HTML text, as the feed carries it
  // Publication time in seconds since 1970-01-01 UTC; absent when the item carries no date
  // (or one that could not be read).
  std::optional<std::int64_t> PubDate;
};

struct FeedModel {
  FeedKind kind = FeedKind::Rss;
  std::string version;      // the root's "version" attribute, when it has one
  std::string title;        // the channel's texts; empty when the document has none
  std::string description;
  std::string link;
  std::string date;         // as written in the document (pubDate, or dc:date for RDF)
  std::vector<FeedItem> items;
};

}  // namespace news
