// One frame of every effect against the floor of one plain copy of a frame of the same size.
#include <benchmark/benchmark.h>

#include <memory>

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

void BM_Effect(benchmark::State& state) {
  const int effect = static_cast<int>(state.range(0));
  const int w = static_cast<int>(state.range(1)), h = static_cast<int>(state.range(2));
  platform::random::SetSeed(1);
  transitions::TransitionEngine engine(std::make_shared<transitions::QueueMainThread>());
  engine.ScreenImage() = Picture(w, h, 1);
  engine.SetStyle(effect);
  engine.SetManual(true);
  engine.Execute(Picture(w, h, 2));
  // Cycles through 1..99 in strides of 37, so that even a few iterations sample the whole
  // range and a frame never repeats its predecessor.
  int k = 0;
  for (auto _ : state) {
    engine.SetProgress(k * 37 % 99 + 1);
    k = (k + 1) % 99;
    benchmark::DoNotOptimize(engine.ScreenImage().Data());
  }
}

void BM_FrameCopy(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  const gfx::Bitmap source = Picture(w, h, 1);
  gfx::Bitmap target(w, h);
  for (auto _ : state) {
    gfx::Draw(target, 0, 0, source);
    benchmark::DoNotOptimize(target.Data());
  }
}

void Sizes(benchmark::internal::Benchmark* b, bool with_effects) {
  for (auto [w, h] : {std::pair{1920, 1080}, std::pair{3840, 2160}}) {
    if (!with_effects) {
      b->Args({w, h});
      continue;
    }
    for (int n = 1; n <= transitions::kEffectCount; ++n) b->Args({n, w, h});
  }
}

BENCHMARK(BM_FrameCopy)->Apply([](benchmark::internal::Benchmark* b) { Sizes(b, false); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Effect)->Apply([](benchmark::internal::Benchmark* b) { Sizes(b, true); })
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
