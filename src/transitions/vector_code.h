#pragma once

namespace transitions {

// Whether the pixel loops may use AVX2, chosen once: the processor must have it, and the
// environment variable ORVANE_PLAIN_PIXELS (set to anything) keeps every loop on the portable
// code, so that both can be checked against the same frames.
bool UseAvx2();

// Whether the loops that have an AVX-512 form (foundation instructions only) may use it: besides
// the above, ORVANE_NO_AVX512 keeps them on their AVX2 form.
bool UseAvx512();

}  // namespace transitions
