// Every effect's frames, hashed and compared with hashes kept from a known good build, so that
// work on the effects' speed cannot move a single pixel. Set ORVANE_WRITE_FRAME_HASHES=1 to
// write the file anew (only when a change of the pictures is intended).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "effect_fixtures.h"
#include "platform/random.h"
#include "transitions/catalog.h"
#include "transitions/transition_engine.h"
#include "transitions/transition_seed.h"

namespace transitions {
namespace {

using testing::Numbered;
using testing::PaddingIntact;

struct Size {
  int w, h;
};

// Odd sizes, degenerate strips and one size large enough for long runs and rounding drift.
constexpr Size kSizes[] = {{37, 23}, {1, 1000}, {1000, 1}, {160, 120}, {321, 181}};
// Full HD frames for the effects whose drawing is tuned for speed.
constexpr int kLargeStyles[] = {7, 8, 9, 118, 119, 120, 121, 122, 128, 129, 130, 131, 132, 133};
// Frames of 3840 x 2160 for the effects that follow a rotation, where rounding is most exposed.
constexpr int kHugeStyles[] = {119, 120, 121, 122};
constexpr int kForward[] = {1, 3, 7, 12, 25, 33, 41, 50, 59, 66, 75, 88, 96, 99, 100};
constexpr int kReverse[] = {99, 94, 81, 67, 50, 49, 34, 20, 9, 2, 0};
constexpr int kLargeForward[] = {2, 37, 64, 97};

std::uint64_t HashPixels(const gfx::Bitmap& b) {
  std::uint64_t h = 1469598103934665603ull;
  for (int y = 0; y < b.Height(); ++y) {
    const std::uint8_t* row = b.Row(y);
    for (int i = 0; i < b.Width() * 3; ++i) h = (h ^ row[i]) * 1099511628211ull;
  }
  return h;
}

// One line per run: "style WxH f|r" then the hash of each frame.
std::string RunLine(int style, Size size, bool reverse, const int* progress, std::size_t n) {
  auto main = std::make_shared<QueueMainThread>();
  TransitionEngine engine{main};
  engine.SetScreenImage(Numbered(size.w, size.h, 1));
  engine.SetStyle(style);
  engine.SetStep(4);
  engine.SetReverse(reverse);
  engine.SetManual(true);
  engine.Execute(Numbered(size.w, size.h, 2));
  // Fixed seeds: half the effects turn one way, half the other.
  BeginTransitionSeed(0x5EED0000u + static_cast<std::uint32_t>(style));
  std::ostringstream line;
  line << style << ' ' << size.w << 'x' << size.h << ' ' << (reverse ? 'r' : 'f');
  for (std::size_t i = 0; i < n; ++i) {
    platform::random::SetSeed(0xC0FFEEu + static_cast<std::uint32_t>(progress[i]));
    engine.SetProgress(progress[i]);
    EXPECT_TRUE(PaddingIntact(engine.ScreenImage())) << line.str() << " at " << progress[i];
    char hex[20];
    std::snprintf(hex, sizeof hex, " %016llx",
                  static_cast<unsigned long long>(HashPixels(engine.ScreenImage())));
    line << hex;
  }
  return line.str();
}

std::vector<std::string> AllRuns() {
  std::vector<std::string> lines;
  for (int style = 1; style <= EffectCount(); ++style)
    for (Size size : kSizes) {
      lines.push_back(RunLine(style, size, false, kForward, std::size(kForward)));
      lines.push_back(RunLine(style, size, true, kReverse, std::size(kReverse)));
    }
  for (int style : kLargeStyles)
    lines.push_back(RunLine(style, {1920, 1080}, false, kLargeForward, std::size(kLargeForward)));
  for (int style : kHugeStyles)
    lines.push_back(RunLine(style, {3840, 2160}, false, kLargeForward, std::size(kLargeForward)));
  return lines;
}

TEST(FrameHashes, EveryEffectDrawsTheReferenceFrames) {
  const std::vector<std::string> lines = AllRuns();
  if (std::getenv("ORVANE_WRITE_FRAME_HASHES")) {
    std::ofstream out(ORVANE_FRAME_HASHES);
    for (const auto& l : lines) out << l << '\n';
    GTEST_SKIP() << "wrote " << ORVANE_FRAME_HASHES;
  }
  std::ifstream in(ORVANE_FRAME_HASHES);
  ASSERT_TRUE(in) << "missing " << ORVANE_FRAME_HASHES;
  std::map<std::string, std::string> reference;  // run -> frame hashes
  for (std::string l; std::getline(in, l);) {
    const auto key_end = l.find(' ', l.find(' ', l.find(' ') + 1) + 1);
    reference[l.substr(0, key_end)] = l.substr(key_end);
  }
  ASSERT_EQ(reference.size(), lines.size());
  int differing = 0;
  for (const auto& l : lines) {
    const auto key_end = l.find(' ', l.find(' ', l.find(' ') + 1) + 1);
    const std::string key = l.substr(0, key_end);
    const auto it = reference.find(key);
    ASSERT_NE(it, reference.end()) << key;
    if (it->second != l.substr(key_end) && ++differing <= 20)
      ADD_FAILURE() << "frames differ: " << key << "\n want" << it->second << "\n got " << l.substr(key_end);
  }
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace transitions
