#include "platform/memory_reuse.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void ReuseFreedMemory() {
#if defined(__GLIBC__)
  // Blocks up to a 3840 x 2160 picture and more come from the heap, and freed ones stay there
  // for reuse: the process's peak does not grow, it is only not returned between pictures.
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
}

}  // namespace platform
