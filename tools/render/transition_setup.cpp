/*
 * Reads both pictures, compares their sizes, then seeds the random generator and builds an engine
 * that starts from the old picture. Each check returns early, so a failure there leaves the
 * generator untouched and creates no engine.
 */
#include "transition_setup.h"

#include "bitmap_files.h"
#include "platform/random.h"
#include "transitions/main_thread.h"

std::optional<TransitionSetup> SetUpTransition(const TransitionOptions& options,
                                               const std::string& old_path,
                                               const std::string& new_path, std::string& error) {
  auto old_picture = ReadBitmapFile(old_path);
  if (!old_picture) {
    error = "cannot read " + old_path;
    return std::nullopt;
  }
  auto new_picture = ReadBitmapFile(new_path);
  if (!new_picture) {
    error = "cannot read " + new_path;
    return std::nullopt;
  }
  if (old_picture->Width() != new_picture->Width() ||
      old_picture->Height() != new_picture->Height()) {
    error = "OLD and NEW differ in size";
    return std::nullopt;
  }
  // Tests whether a seed was given, not its value, so --seed 0 still gives a repeatable seed.
  if (options.seed) {
    platform::random::SetSeed(*options.seed);
  } else {
    platform::random::Randomize();
  }
  TransitionSetup setup{std::move(*old_picture), std::move(*new_picture), nullptr};
  setup.engine = std::make_unique<transitions::TransitionEngine>(
      std::make_shared<transitions::QueueMainThread>());
  // Uses setup.old_picture because the local old_picture has been moved from.
  setup.engine->SetScreenImage(setup.old_picture);
  setup.engine->SetStyle(options.effect);
  setup.engine->SetStep(options.step);
  setup.engine->SetReverse(options.reverse);
  setup.engine->SetThreaded(false);
  setup.engine->SetDelay(0);
  return setup;
}
