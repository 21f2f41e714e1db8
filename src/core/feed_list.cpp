/*
 * Rebuilds the feed list from the settings, keeping the keys that IsFeedEnabled accepts.
 */
#include "core/feed_list.h"

namespace core {

bool IsFeedEnabled(const Runtime& rt, const std::string& key) {
  // "Sports [en]" is looked up as "Sports"; a key without " [" is used whole.
  const auto cut = key.find(" [");
  const std::string shortName = cut == std::string::npos ? key : key.substr(0, cut);
  if (rt.SettingsIni.ReadString("feeds", shortName, "").empty()) return false;
  return rt.SettingsIni.ReadBool("usefeed", shortName, true);
}

void BuildFeedList(Runtime& rt) {
  auto& list = rt.SaverSetting.FeedList;
  list = rt.SettingsIni.SectionKeys("feeds");
  // Runs backwards, so an erase shifts only names already checked.
  for (auto i = list.size(); i-- > 0;)
    if (!IsFeedEnabled(rt, list[i])) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace core
