#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The options shared by `frame` and `run`.
struct TransitionOptions {
  int effect = -1;
  int progress = -1;
  int step = 4;
  std::optional<std::uint32_t> seed;
  bool reverse = false;
  std::vector<std::string> files;
};

// Parses argv; on a bad option returns none and sets error.
std::optional<TransitionOptions> ParseTransitionOptions(int argc, char** argv, std::string& error);
