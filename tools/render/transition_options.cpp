/*
 * Turns command arguments into a TransitionOptions in one left-to-right pass: options with a value
 * consume the next argument after a range check, and plain arguments are collected as files. The
 * first bad argument ends the pass with no result.
 */
#include "transition_options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "transitions/catalog.h"

namespace {

// errno is cleared first because strtol sets it on overflow but never resets it. The end checks
// refuse empty text and trailing characters, so 12x fails; out is written even on failure.
bool ParseInt(const char* text, long low, long high, long& out) {
  errno = 0;
  char* end = nullptr;
  out = std::strtol(text, &end, 10);
  return errno == 0 && end != text && *end == '\0' && out >= low && out <= high;
}

}  // namespace

std::optional<TransitionOptions> ParseTransitionOptions(int argc, char** argv, std::string& error) {
  TransitionOptions o;
  for (int i = 0; i < argc; ++i) {
    const char* arg = argv[i];
    auto value = [&](long low, long high, long& out) {
      if (i + 1 >= argc || !ParseInt(argv[i + 1], low, high, out)) {
        error = std::string("bad value for ") + arg;
        return false;
      }
      // Steps over the value, so the 8 in --step 8 is not taken for a file.
      ++i;
      return true;
    };
    long v = 0;
    if (std::strcmp(arg, "--effect") == 0) {
      if (!value(0, transitions::EffectCount(), v)) return std::nullopt;
      o.effect = static_cast<int>(v);
    } else if (std::strcmp(arg, "--progress") == 0) {
      if (!value(0, 100, v)) return std::nullopt;
      o.progress = static_cast<int>(v);
    } else if (std::strcmp(arg, "--step") == 0) {
      if (!value(0, 65535, v)) return std::nullopt;
      o.step = static_cast<int>(v);
    } else if (std::strcmp(arg, "--seed") == 0) {
      if (!value(0, 4294967295L, v)) return std::nullopt;
      o.seed = static_cast<std::uint32_t>(v);
    } else if (std::strcmp(arg, "--reverse") == 0) {
      o.reverse = true;
    } else if (arg[0] == '-' && arg[1] == '-') {
      error = std::string("unknown option ") + arg;
      return std::nullopt;
    } else {
      // A single-dash argument such as -x also lands here.
      o.files.emplace_back(arg);
    }
  }
  return o;
}
