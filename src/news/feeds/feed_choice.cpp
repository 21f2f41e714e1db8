/*
 * Settles which feed is loaded and looks up its name and address. Random and sequential choices
 * are already in range for n > 0; an index stepped by navigation is wrapped in TakeFeed before it
 * touches FeedList.
 */
#include "news/feeds/feed_choice.h"

#include <random>

namespace news {

RandomSource RandomIndexSource() {
  // Copies of the returned function share this engine, so they continue one sequence.
  auto engine = std::make_shared<std::mt19937>(std::random_device{}());
  return [engine](int n) { return std::uniform_int_distribution<int>(0, n - 1)(*engine); };
}

int FirstFeedIndex(int n, bool randomFeed, const RandomSource& random) {
  return randomFeed ? random(n) : 0;
}

int NextFeedIndex(int feedIndex, int n, bool randomFeed, const RandomSource& random) {
  if (randomFeed) return random(n);
  return feedIndex + 1 < n ? feedIndex + 1 : 0;
}

int RandomFeedIndex(int n, const RandomSource& random) { return random(n); }

int TakeFeedIndex(int N, int n) {
  // With n = 5, an N of 5 gives 0 and -1 gives 4.
  if (N >= n) return 0;
  if (N < 0) return n - 1;
  return N;
}

std::optional<FeedTarget> TakeFeed(const core::Runtime& rt, int N) {
  const auto& list = rt.SaverSetting.FeedList;
  if (list.empty()) return std::nullopt;
  FeedTarget target;
  target.index = TakeFeedIndex(N, static_cast<int>(list.size()));
  target.name = list[static_cast<std::size_t>(target.index)];
  target.url = rt.SettingsIni.ReadString("feeds", target.name, "");
  return target;
}

}  // namespace news
