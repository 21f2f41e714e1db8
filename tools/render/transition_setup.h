#pragma once
#include <memory>
#include <optional>
#include <string>

#include "gfx/bitmap.h"
#include "transition_options.h"
#include "transitions/transition_engine.h"

// OLD and NEW read and checked, and an engine showing OLD, ready to change to NEW.
struct TransitionSetup {
  gfx::Bitmap old_picture, new_picture;
  std::unique_ptr<transitions::TransitionEngine> engine;
};

// Reads the two pictures (same size required), seeds the generator (from --seed, else the
// clock) and sets the engine up; on failure returns none and sets error.
std::optional<TransitionSetup> SetUpTransition(const TransitionOptions& options,
                                               const std::string& old_path,
                                               const std::string& new_path, std::string& error);
