#pragma once
#include <functional>
#include <optional>
#include <string>

#include "core/runtime.h"

namespace news {

// Draws an index 0..n-1 (n > 0). Tests pass their own; the show uses RandomIndexSource().
using RandomSource = std::function<int(int n)>;
RandomSource RandomIndexSource();

// n = the number of entries of FeedList (all functions below expect n > 0).
// First feed after a reset: at random with RandomFeed, else 0.
int FirstFeedIndex(int n, bool randomFeed, const RandomSource& random);
// Next feed after the last item (or after a feed without items): at random with RandomFeed
// (the same feed may come again), else the following one, wrapping to 0.
int NextFeedIndex(int feedIndex, int n, bool randomFeed, const RandomSource& random);
// Navigation: previous is feedIndex - 1 and next feedIndex + 1 (TakeFeedIndex wraps them);
// the random choice is this one.
int RandomFeedIndex(int n, const RandomSource& random);

// The feed index that LoadFeed(N) settles on: 0 when N >= n, the last one when N is negative
// (navigation back from the first feed), else N.
int TakeFeedIndex(int N, int n);

// What LoadFeed(N) fetches: the settled index, the feed's key (its name for the status line)
// and the URL stored under that full key (empty when there is none: nothing is fetched then).
struct FeedTarget {
  int index = 0;
  std::string name;
  std::string url;
};
// Nothing when FeedList is empty.
std::optional<FeedTarget> TakeFeed(const core::Runtime& rt, int N);

}  // namespace news
