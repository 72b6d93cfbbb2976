#include "engine/core/MemoryPolicy.h"

#include <cstdlib>  // defines __GLIBC__ on glibc
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

// Setting the threshold also stops glibc raising it each time a large block is freed, which
// is what moves later large blocks onto the heap.
void MemoryPolicy::ReturnLargeBlocks() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
#endif
}

}  // namespace engine
