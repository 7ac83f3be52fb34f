#include "platform/host/image_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ovinta {

void keepFreedImagesForReuse() {
#if defined(__GLIBC__)
    // A 2x panel's layer is about 9 MB; up to 64 MB of freed memory stays for reuse.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

}  // namespace ovinta
