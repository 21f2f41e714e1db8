// One frame of every effect against the floor of one plain copy of a frame of the same size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gfx/copies.h"
#include "platform/random.h"
#include "transitions/catalog.h"
#include "transitions/main_thread.h"
#include "transitions/transition_engine.h"

namespace {

gfx::Bitmap Picture(int w, int h, int seed) {
  gfx::Bitmap b(w, h);
  for (int y = 0; y < h; ++y) {
    std::uint8_t* row = b.Row(y);
    for (int x = 0; x < w; ++x) {
      row[x * 3] = static_cast<std::uint8_t>(x * seed + y);
      row[x * 3 + 1] = static_cast<std::uint8_t>(y * 3 + seed);
      row[x * 3 + 2] = static_cast<std::uint8_t>((x ^ y) + seed * 40);
    }
  }
  return b;
}

// Pictures given on the command line (binary PPM), measured instead of the drawn ones at their
// own size, so that a peer can be timed on the same two pictures.
gfx::Bitmap g_given[2];

gfx::Bitmap ReadPpm(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int w = 0, h = 0, max = 0;
  in >> magic >> w >> h >> max;
  in.get();
  if (!in || magic != "P6" || max != 255 || w <= 0 || h <= 0) {
    std::fprintf(stderr, "%s: not a binary 8-bit PPM\n", path);
    std::exit(2);
  }
  gfx::Bitmap b(w, h);
  std::vector<char> row(static_cast<std::size_t>(w) * 3);
  for (int y = 0; y < h; ++y) {
    if (!in.read(row.data(), static_cast<std::streamsize>(row.size()))) {
      std::fprintf(stderr, "%s: truncated\n", path);
      std::exit(2);
    }
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c) b.Row(y)[x * 3 + c] = static_cast<std::uint8_t>(row[x * 3 + 2 - c]);
  }
  return b;
}

gfx::Bitmap Input(int w, int h, int which) {
  const gfx::Bitmap& given = g_given[which - 1];
  if (given.Width() == w && given.Height() == h) return given;
  return Picture(w, h, which);
}

void BM_Effect(benchmark::State& state, int effect, int w, int h) {
  platform::random::SetSeed(1);
  transitions::TransitionEngine engine(std::make_shared<transitions::QueueMainThread>());
  engine.SetScreenImage(Input(w, h, 1));
  engine.SetStyle(effect);
  engine.SetManual(true);
  engine.Execute(Input(w, h, 2));
  // Cycles through 1..99 in strides of 37, so that even a few iterations sample the whole
  // range and a frame never repeats its predecessor.
  int k = 0;
  for (auto _ : state) {
    engine.SetProgress(k * 37 % 99 + 1);
    k = (k + 1) % 99;
    benchmark::DoNotOptimize(engine.ScreenImage().Data());
  }
}

void BM_FrameCopy(benchmark::State& state, int w, int h) {
  const gfx::Bitmap source = Input(w, h, 1);
  gfx::Bitmap target(w, h);
  for (auto _ : state) {
    gfx::Draw(target, 0, 0, source);
    benchmark::DoNotOptimize(target.Data());
  }
}

// The copy floor is measured again before every sixteenth effect: a shared machine's memory speed
// drifts over the minutes of a full run, and the median of all those copies is the floor the
// effects around them met.
void RegisterBenchmarks() {
  for (auto [w, h] : {std::pair{1920, 1080}, std::pair{3840, 2160}}) {
    const std::string size = "/" + std::to_string(w) + "/" + std::to_string(h);
    for (int n = 1; n <= transitions::kEffectCount; ++n) {
      if (n % 16 == 1)
        benchmark::RegisterBenchmark(("BM_FrameCopy" + size).c_str(), BM_FrameCopy, w, h)
            ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(("BM_Effect/" + std::to_string(n) + size).c_str(), BM_Effect, n,
                                   w, h)
          ->Unit(benchmark::kMillisecond);
    }
  }
}

// Passes every result on to the console and keeps the CPU time per frame of each run, by name.
class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0)
        times[r.benchmark_name()].push_back(r.GetAdjustedCPUTime());
  }
  std::map<std::string, std::vector<double>> times;
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Each effect's time against the copy floor of its size: the worst ten and the median.
void PrintRatios(const CollectingReporter& reporter) {
  for (auto [w, h] : {std::pair{1920, 1080}, std::pair{3840, 2160}}) {
    const std::string size = std::to_string(w) + "/" + std::to_string(h);
    const auto floor = reporter.times.find("BM_FrameCopy/" + size);
    if (floor == reporter.times.end()) continue;
    const double copy = Median(floor->second);
    std::vector<std::pair<double, int>> ratios;
    for (int n = 1; n <= transitions::kEffectCount; ++n) {
      const auto it = reporter.times.find("BM_Effect/" + std::to_string(n) + "/" + size);
      if (it != reporter.times.end() && copy > 0) ratios.emplace_back(Median(it->second) / copy, n);
    }
    if (ratios.empty()) continue;
    std::sort(ratios.rbegin(), ratios.rend());
    std::printf("\n%d x %d: frame copy %.3f ms; %zu effects, median %.2f x the copy (target <= 2), "
                "worst %.2f x (target <= 5)\n",
                w, h, copy, ratios.size(), ratios[ratios.size() / 2].first, ratios.front().first);
    std::printf("  worst ten:");
    for (std::size_t i = 0; i < std::min<std::size_t>(10, ratios.size()); ++i)
      std::printf(" %d: %.2f x%s", ratios[i].second, ratios[i].first, i + 1 < 10 ? "," : "");
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  // --pictures OLD.ppm NEW.ppm, taken out before the benchmark library reads the rest.
  for (int i = 1; i + 2 < argc; ++i) {
    if (std::strcmp(argv[i], "--pictures") != 0) continue;
    g_given[0] = ReadPpm(argv[i + 1]);
    g_given[1] = ReadPpm(argv[i + 2]);
    if (g_given[0].Width() != g_given[1].Width() || g_given[0].Height() != g_given[1].Height()) {
      std::fprintf(stderr, "the two pictures differ in size\n");
      return 2;
    }
    for (int j = i; j + 3 <= argc; ++j) argv[j] = argv[j + 3];
    argc -= 3;
    break;
  }
  RegisterBenchmarks();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatios(reporter);
  benchmark::Shutdown();
  return 0;
}
