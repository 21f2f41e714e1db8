#include "transitions/catalog_procs.h"

namespace transitions {

const std::vector<std::pair<int, EffectProc>>& CatalogProcedures() {
  static const std::vector<std::pair<int, EffectProc>> procs = {};
  return procs;
}

}  // namespace transitions
