#pragma once

namespace transitions {

// Whether the pixel loops may use AVX2, chosen once: the processor must have it, and the
// environment variable ORVANE_PLAIN_PIXELS (set to anything) keeps every loop on the portable
// code, so that both can be checked against the same frames.
bool UseAvx2();

}  // namespace transitions
