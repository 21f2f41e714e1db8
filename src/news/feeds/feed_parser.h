#pragma once
#include <string>
#include <string_view>

#include "news/feed_model.h"

namespace news {

// Reads one feed document (RSS 0.9x/2.0, RDF, Atom 0.3/1.0, the iTunes flavour of RSS) into
// `model`. The document's declared encoding is honoured; nothing outside the document is ever
// loaded and only the predefined XML entities and character references are expanded.
//
// - Not well-formed (or empty): returns false with a message; `model` is left as it was, so the
//   feed on screen stays whole.
// - Root element unknown: returns false with "unkown format: NAME"; the items are cleared and
//   the feed texts keep their earlier values.
// - Otherwise: returns true; kind, version, the feed texts and the items are replaced.
bool ParseFeed(std::string_view document, FeedModel& model, std::string& error);

}  // namespace news
