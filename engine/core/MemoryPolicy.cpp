#include "engine/core/MemoryPolicy.h"

#include <cstdlib>  // defines __GLIBC__ on glibc
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

// Setting the threshold also stops glibc raising it each time a large block is freed, which
// is what moves later large blocks onto the heap. Small blocks are still served fast from each
// thread's own cache.
void MemoryPolicy::Apply() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
    mallopt(M_MXFAST, 0);
#endif
}

}  // namespace engine
