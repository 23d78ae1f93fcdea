#include "platform/host/free_memory.h"

#include <malloc.h>

namespace qx::host {

void giveBackFreeMemory() {
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

} // namespace qx::host
