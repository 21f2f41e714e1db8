/*
 * Reports which vector code the processor and environment permit; each answer is computed on first
 * call and kept, so later environment changes are ignored.
 */
#include "transitions/vector_code.h"

#include <cstdlib>

namespace transitions {

bool UseAvx2() {
  static const bool use = __builtin_cpu_supports("avx2") && !std::getenv("ORVANE_PLAIN_PIXELS");
  return use;
}

bool UseAvx512() {
  static const bool use = UseAvx2() && __builtin_cpu_supports("avx512f") && !std::getenv("ORVANE_NO_AVX512");
  return use;
}

}  // namespace transitions
