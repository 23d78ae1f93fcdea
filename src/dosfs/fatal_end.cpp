#include "dosfs/fatal_end.h"

#include "dosfs/dos_access.h"

namespace qx {

void removeAtFatalEnd(std::string_view dosPath) {
    if (Dos* d = dosfs::currentDos()) d->removeAtFatalEnd(dosPath);
}

void hangUpChildren() {
    if (Dos* d = dosfs::currentDos()) d->hangUpChildren();
}

} // namespace qx
