#pragma once
// Tones told apart by pitch in a recording of the sound output (8 kHz mono, 16-bit little
// endian), on either system.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace music_test {

inline constexpr int kRecordRate = 8000;

// A tone heard in the recording: its pitch and where it starts and ends.
struct HeardTone {
  int hz;
  int startMs;
  int endMs;
};
inline void PrintTo(const HeardTone& t, std::ostream* os) { *os << t.hz << " Hz " << t.startMs << "-" << t.endMs << " ms"; }

// Goertzel power of one frequency over a block of samples.
inline double ToneEnergy(const std::int16_t* s, int n, double hz) {
  const double k = 2 * std::cos(2 * std::numbers::pi * hz / kRecordRate);
  double a = 0, b = 0;
  for (int i = 0; i < n; ++i) {
    const double c = s[i] + k * a - b;
    b = a;
    a = c;
  }
  return a * a + b * b - k * a * b;
}

// Splits the recording into 50 ms blocks, names the dominant candidate pitch of each block
// that is not silent, and joins runs of the same pitch into tones. Blips shorter than 150 ms
// (start and stop clicks) are dropped.
// The recording is read from byte `from` on: a sink recorded for longer than one test. Pieces of
// one pitch at most `joinMs` apart are one tone: a dropout of a busy machine inside one track;
// tracks end in longer silences.
inline std::vector<HeardTone> HeardTones(const std::string& recording, const std::vector<int>& candidates,
                                         std::uint64_t from = 0, int joinMs = 200) {
  std::ifstream in(std::filesystem::path(recording), std::ios::binary);
  in.seekg(static_cast<std::streamoff>(from & ~std::uint64_t{1}));
  std::vector<std::int16_t> samples;
  std::int16_t v;
  while (in.read(reinterpret_cast<char*>(&v), sizeof v)) samples.push_back(v);
  constexpr int kBlock = kRecordRate / 20;
  std::vector<int> labels;
  for (std::size_t at = 0; at + kBlock <= samples.size(); at += kBlock) {
    const std::int16_t* s = samples.data() + at;
    double total = 0;
    for (int i = 0; i < kBlock; ++i) total += double(s[i]) * s[i];
    int label = 0;
    if (total / kBlock > 300.0 * 300.0) {
      double best = 0;
      for (int hz : candidates) {
        // Goertzel power relative to the block's energy: a pure tone gives about n/2.
        const double share = ToneEnergy(s, kBlock, hz) / (total * kBlock / 2);
        if (share > 0.5 && share > best) {
          best = share;
          label = hz;
        }
      }
    }
    labels.push_back(label);
  }
  std::vector<HeardTone> tones;
  for (std::size_t i = 0; i < labels.size();) {
    std::size_t j = i;
    while (j < labels.size() && labels[j] == labels[i]) ++j;
    if (labels[i] != 0 && j - i >= 3) {
      const int start = static_cast<int>(i) * 50, end = static_cast<int>(j) * 50;
      if (!tones.empty() && tones.back().hz == labels[i] && start - tones.back().endMs <= joinMs)
        tones.back().endMs = end;
      else
        tones.push_back({labels[i], start, end});
    }
    i = j;
  }
  return tones;
}

inline std::vector<int> Pitches(const std::vector<HeardTone>& tones) {
  std::vector<int> hz;
  for (const auto& t : tones) hz.push_back(t.hz);
  return hz;
}

}  // namespace music_test
