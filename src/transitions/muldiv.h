#pragma once
#include <cstdint>

namespace transitions {

// a * b / c with a 64-bit intermediate, rounded to nearest with halves away from zero.
// A zero divisor gives -1, as the platform call it stands for does.
inline int muldiv(int a, int b, int c) {
  if (c == 0) return -1;
  const std::int64_t p = static_cast<std::int64_t>(a) * b;
  const std::int64_t ap = p < 0 ? -p : p;
  const std::int64_t ac = c < 0 ? -static_cast<std::int64_t>(c) : c;
  const std::int64_t q = (2 * ap + ac) / (2 * ac);
  return static_cast<int>(((p < 0) != (c < 0)) ? -q : q);
}

}  // namespace transitions
