/*
 * Renders a single transition frame: the options are checked, the engine is set up with both
 * pictures, held at the requested progress, and its screen image is saved. Exit code 2 means wrong
 * usage, 1 a failed set-up or write.
 */
#include <cstdio>
#include <string>

#include "bitmap_files.h"
#include "transition_commands.h"
#include "transition_setup.h"

namespace {
const char* const kUsage =
    "usage: orvane-render frame --effect N --progress P [--step S] [--seed K] OLD NEW OUT.png\n";
}

int RunFrameCommand(int argc, char** argv) {
  std::string error;
  const auto options = ParseTransitionOptions(argc, argv, error);
  // A negative effect or progress counts as not given, and --reverse is refused here.
  if (!options || options->effect < 0 || options->progress < 0 || options->files.size() != 3 ||
      options->reverse) {
    // The joined string is a temporary, but it lives until fprintf has returned.
    std::fprintf(stderr, "%s%s", error.empty() ? "" : (error + "\n").c_str(), kUsage);
    return 2;
  }
  auto setup = SetUpTransition(*options, options->files[0], options->files[1], error);
  if (!setup) {
    std::fprintf(stderr, "orvane-render frame: %s\n", error.c_str());
    return 1;
  }
  auto& engine = *setup->engine;
  // Manual: the transition is prepared and waits for the progress we give it.
  engine.SetManual(true);
  engine.Execute(setup->new_picture);
  engine.SetProgress(options->progress);
  if (!WritePngFile(engine.ScreenImage(), options->files[2])) {
    std::fprintf(stderr, "orvane-render frame: cannot write %s\n", options->files[2].c_str());
    return 1;
  }
  return 0;
}
