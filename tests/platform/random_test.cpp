/*
 * Checks the process-wide random generator: equal states give equal sequences, and results stay
 * below the limit.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ProcessRandom, RestoredStateRepeatsTheSequenceAndStaysInRange) {
  platform::random::SetSeed(12345);
  // Saved after seeding and before the first draw, so the restored run starts at first[0].
  const auto saved = platform::random::State();
  std::vector<int> first;
  for (int i = 0; i < 200; ++i) {
    const int r = platform::random::Random(7);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 7);
    first.push_back(r);
  }
  platform::random::Restore(saved);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(platform::random::Random(7), first[i]);
  // A limit of zero or less gives 0.
  EXPECT_EQ(platform::random::Random(0), 0);
  EXPECT_EQ(platform::random::Random(-3), 0);
}

TEST(ProcessRandom, EveryValueOfASmallRangeComesUp) {
  platform::random::SetSeed(1);
  std::vector<int> seen(10, 0);
  for (int i = 0; i < 1000; ++i) ++seen[platform::random::Random(10)];
  // 1000 draws over 10 values average 100 each, so 50 leaves room, and the fixed seed makes the
  // outcome repeatable.
  for (int count : seen) EXPECT_GT(count, 50);
}

}  // namespace
