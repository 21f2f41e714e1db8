#pragma once
#include <bitset>

namespace core {

// Effect numbers 0..175: 0 is an instant change, the numbers from 1 name entries of the effect
// table as far as it reaches, and the rest name nothing.
using EffectSet = std::bitset<176>;

}  // namespace core
