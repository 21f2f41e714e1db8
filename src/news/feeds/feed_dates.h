#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace news {

// Seconds since 1970-01-01 UTC of a feed date written as RFC 822 ("Tue, 15 Dec 2026 07:00:00
// +0100", zone names such as GMT, EST or PDT, two- or four-digit years) or ISO 8601
// ("2026-12-15T06:00:00Z", "2026-12-15T07:00:00.5+01:00", "2026-12-15"). A date without a zone
// is taken as UTC. Nothing when the text is neither.
std::optional<std::int64_t> ParseFeedDate(std::string_view text);

// "2026-12-15T06:00:00Z".
std::string FormatUtcIso8601(std::int64_t secondsSinceEpoch);

}  // namespace news
