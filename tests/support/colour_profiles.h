#pragma once
#include "test_pictures.h"

namespace test_pictures {

// Display P3 (P3 primaries, D65 white, sRGB's tone curve) as an ICC profile, the one phones
// tag their photos with.
Bytes DisplayP3Profile();

}  // namespace test_pictures
