#pragma once
#include <bitset>

namespace core {

// Effect numbers 0..175; 1..172 name catalogue entries, 0 is an instant change.
using EffectSet = std::bitset<176>;

}  // namespace core
