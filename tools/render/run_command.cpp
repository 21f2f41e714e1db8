/*
 * Runs one whole transition and saves each picture that the engine reports, numbered from the
 * opening one. The save lambda shares index and failed with the function, which checks them after
 * Execute returns.
 */
#include <cstdio>
#include <filesystem>
#include <string>

#include "bitmap_files.h"
#include "transition_commands.h"
#include "transition_setup.h"

namespace {
const char* const kUsage =
    "usage: orvane-render run --effect N [--step S] [--seed K] [--reverse] OLD NEW OUTDIR\n";
}

int RunRunCommand(int argc, char** argv) {
  std::string error;
  const auto options = ParseTransitionOptions(argc, argv, error);
  // A progress value is refused because the run steps through the progress itself.
  if (!options || options->effect < 0 || options->progress >= 0 || options->files.size() != 3) {
    std::fprintf(stderr, "%s%s", error.empty() ? "" : (error + "\n").c_str(), kUsage);
    return 2;
  }
  auto setup = SetUpTransition(*options, options->files[0], options->files[1], error);
  if (!setup) {
    std::fprintf(stderr, "orvane-render run: %s\n", error.c_str());
    return 1;
  }
  const std::filesystem::path dir = options->files[2];
  std::error_code ec;
  // The error code is not looked at; a missing folder shows up as a failed write in save.
  std::filesystem::create_directories(dir, ec);
  int index = 0;
  bool failed = false;
  auto save = [&] {
    char name[32];
    // The opening picture takes frame-000.png, so the count printed at the end includes it.
    std::snprintf(name, sizeof name, "frame-%03d.png", index++);
    if (!WritePngFile(setup->engine->ScreenImage(), (dir / name).string())) failed = true;
  };
  auto& engine = *setup->engine;
  // What is on show before the run starts, then one picture for every frame composed.
  save();
  engine.on_progress = save;
  engine.Execute(setup->new_picture);
  if (failed) {
    std::fprintf(stderr, "orvane-render run: cannot write into %s\n", dir.c_str());
    return 1;
  }
  std::printf("%d frames\n", index);
  return 0;
}
