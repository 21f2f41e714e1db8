#pragma once
#include <utility>
#include <vector>

#include "transitions/catalog.h"

namespace transitions {

// The procedures of the catalogue numbers 128..172 that are built, as (number, procedure).
const std::vector<std::pair<int, EffectProc>>& CatalogProcedures();
// Those of them that write every pixel, in the form that reads the old picture directly.
const std::vector<std::pair<int, WholeFrameProc>>& WholeFrameProcedures();

}  // namespace transitions
