#pragma once
// Memory the program has freed goes back to the system: the allocator keeps freed pages for
// later use, so a large reading let go (a directory of many files) would stay resident.

namespace qx::host {

void giveBackFreeMemory();

} // namespace qx::host
