/*
 * Turns a parsed feed into a JSON object whose keys keep the order in which they are written here.
 */
#include "feed_json.h"

#include "news/feeds/feed_dates.h"
#include "news/feeds/html_text.h"

namespace {

const char* KindName(news::FeedKind kind) {
  switch (kind) {
    case news::FeedKind::Rss: return "rss";
    case news::FeedKind::Rdf: return "rdf";
    case news::FeedKind::Atom: return "atom";
    case news::FeedKind::ITunes: return "itunes";
  }
  // Reached only by a value outside the enumeration; without a default label, compilers can warn
  // about a kind that is not handled.
  return "";
}

}  // namespace

nlohmann::ordered_json FeedJson(const news::FeedModel& model) {
  nlohmann::ordered_json items = nlohmann::ordered_json::array();
  for (const auto& item : model.items) {
    // An item without a date gets an empty PubDate, so every item has the same five keys.
    items.push_back({
        {"Title", item.Title},
        {"Link", item.Link},
        {"Description", item.Description},
        {"PubDate", item.PubDate ? news::FormatUtcIso8601(*item.PubDate) : ""},
        {"TitleText", news::ItemTitleText(item.Title, news::kDesignTextWidth)},
    });
  }
  return {{"kind", KindName(model.kind)}, {"version", model.version}, {"title", model.title},
          {"description", model.description}, {"link", model.link}, {"date", model.date},
          {"items", std::move(items)}};
}
