#include "dosfs/memory.h"

#include "dosfs/dos_access.h"

namespace qx {

std::uint32_t largestFreeParagraphs() {
    Dos* d = dosfs::currentDos();
    return d ? d->memory().largestFree() : 0;
}

Machine* dosMachine() {
    Dos* d = dosfs::currentDos();
    return d ? &d->machine() : nullptr;
}

} // namespace qx
