#pragma once
#include <string>

#include "core/runtime.h"

namespace core {

// FeedList = the keys of the "feeds" section in file order, less the disabled ones.
void BuildFeedList(Runtime& rt);

// A feed is enabled when "feeds" holds a URL under its short name (the key cut before " [")
// and "usefeed" does not switch that short name off.
bool IsFeedEnabled(const Runtime& rt, const std::string& key);

}  // namespace core
