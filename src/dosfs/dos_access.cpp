// The current DOS and the records this module keeps in the program's memory.
#include "dosfs/dos_access.h"

namespace qx::dosfs {

Dos* currentDos() { return Dos::current(); }

std::uint32_t searchRecord(Dos& d) { return d.reserveProgramData("dosfs.search", 46).linear(); }
std::uint32_t scratchRecord(Dos& d) { return d.reserveProgramData("dosfs.scratch", 43).linear(); }

} // namespace qx::dosfs
