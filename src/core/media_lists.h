#pragma once
#include <string>

#include "core/runtime.h"

namespace core {

// Fills the list with the enabled raw entries of the section, in file order. Support files
// ("(Resource) ", "(External) ") are extracted instead of listed.
void BuildMediaList(Runtime& rt, const std::string& section, StringList& list);

// A random permutation, drawn from the process-wide generator seeded from the clock.
void ShuffleList(StringList& list);

}  // namespace core
