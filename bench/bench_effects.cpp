// One frame of every effect against the floor of one plain copy of a frame of the same size.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

gfx::Bitmap Input(int w, int h, int which) {
  const gfx::Bitmap& given = g_given[which - 1];
  if (given.Width() == w && given.Height() == h) return given;
  return Picture(w, h, which);
}

// Thread CPU time: the machine is shared, and time spent waiting for a core is nobody's work.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Frames of one round: progress 1..99 in strides of 37, so that every value comes once and a
// frame never repeats its predecessor.
constexpr int kFramesPerRound = 99;
int g_rounds = 5;

// Every frame of the effect comes right after a plain copy of a frame of the same size (the
// incoming picture into a bitmap of its own), each timed on its own, so that the floor is met
// in the same moment, with the same cache and memory contention from the machine's other work,
// as the frame it is set against. A round is 99 such pairs; the ratio is the median over the
// rounds of the frames' time to the copies' time.
void BM_Effect(benchmark::State& state, int effect, int w, int h) {
  platform::random::SetSeed(1);
  transitions::TransitionEngine engine(std::make_shared<transitions::QueueMainThread>());
  engine.SetScreenImage(Input(w, h, 1));
  engine.SetStyle(effect);
  engine.SetManual(true);
  const gfx::Bitmap incoming = Input(w, h, 2);
  engine.Execute(incoming);
  gfx::Bitmap copy(w, h);
  std::vector<double> ratios, floors, frames;
  int k = 0;
  for (auto _ : state) {
    double copying = 0, drawing = 0;
    for (int i = 0; i < kFramesPerRound; ++i) {
      const double t0 = CpuSeconds();
      gfx::Draw(copy, 0, 0, incoming);
      benchmark::DoNotOptimize(copy.Data());
      const double t1 = CpuSeconds();
      engine.SetProgress(k * 37 % 99 + 1);
      k = (k + 1) % 99;
      benchmark::DoNotOptimize(engine.ScreenImage().Data());
      const double t2 = CpuSeconds();
      copying += t1 - t0;
      drawing += t2 - t1;
    }
    state.SetIterationTime(drawing / kFramesPerRound);
    floors.push_back(copying / kFramesPerRound);
    frames.push_back(drawing / kFramesPerRound);
    ratios.push_back(drawing / copying);
  }
  state.counters["copy_ms"] = Median(floors) * 1e3;
  state.counters["frame_ms"] = Median(frames) * 1e3;
  state.counters["ratio"] = Median(ratios);
}

void RegisterBenchmarks() {
  for (auto [w, h] : {std::pair{1920, 1080}, std::pair{3840, 2160}}) {
    const std::string size = "/" + std::to_string(w) + "/" + std::to_string(h);
    for (const transitions::TEffect& effect : transitions::EffectTable())
      benchmark::RegisterBenchmark(("BM_Effect/" + std::to_string(effect.Number) + size).c_str(), BM_Effect,
                                   effect.Number, w, h)
          ->Iterations(g_rounds)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
  }
}

// Passes every result on to the console and keeps the counters of each run, by name.
class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0) results[r.run_name.function_name] = r.counters;
  }
  std::map<std::string, benchmark::UserCounters> results;
};

// Per size: the copy floor (median over the effects, and its range), and each effect's ratio
// to its own floor: the median and the worst ten.
void PrintRatios(const CollectingReporter& reporter) {
  for (auto [w, h] : {std::pair{1920, 1080}, std::pair{3840, 2160}}) {
    const std::string size = std::to_string(w) + "/" + std::to_string(h);
    std::vector<std::pair<double, int>> ratios;
    std::vector<double> floors;
    for (const transitions::TEffect& effect : transitions::EffectTable()) {
      const auto it = reporter.results.find("BM_Effect/" + std::to_string(effect.Number) + "/" + size);
      if (it == reporter.results.end()) continue;
      ratios.emplace_back(it->second.at("ratio").value, effect.Number);
      floors.push_back(it->second.at("copy_ms").value);
    }
    if (ratios.empty()) continue;
    std::sort(ratios.rbegin(), ratios.rend());
    std::sort(floors.begin(), floors.end());
    std::printf("\n%d x %d: frame copy %.3f ms (%.3f to %.3f over the run); %zu effects, median %.2f x "
                "the copy (target <= 1.5), worst %.2f x (target <= 4)\n",
                w, h, Median(floors), floors.front(), floors.back(), ratios.size(),
                ratios[ratios.size() / 2].first, ratios.front().first);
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
  // --rounds N: how many rounds of copies and frames each effect is measured in.
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--rounds") != 0) continue;
    g_rounds = std::max(1, std::atoi(argv[i + 1]));
    for (int j = i; j + 2 <= argc; ++j) argv[j] = argv[j + 2];
    argc -= 2;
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
