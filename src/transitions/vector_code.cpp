#include "transitions/vector_code.h"

#include <cstdlib>

namespace transitions {

bool UseAvx2() {
  static const bool use = __builtin_cpu_supports("avx2") && !std::getenv("ORVANE_PLAIN_PIXELS");
  return use;
}

}  // namespace transitions
