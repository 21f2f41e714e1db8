#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace news {

// An item's time as the ticker and the panel show it: the UTC time moved by the local zone's
// standard offset (daylight saving is not applied), in the locale's short date and long time.
// Empty for an item without a date.
std::string ItemTimeText(std::optional<std::int64_t> utcSeconds);

}  // namespace news
