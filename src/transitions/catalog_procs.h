#pragma once
#include <utility>
#include <vector>

#include "transitions/catalog.h"

namespace transitions {

// The procedures of the catalogue numbers 128..172 that are built, as (number, procedure).
const std::vector<std::pair<int, EffectProc>>& CatalogProcedures();

}  // namespace transitions
