#pragma once
// A whole file's contents replaced through DOS, never leaving the file cut short.
#include <cstdint>
#include <string_view>

#include "platform/dos/dos.h"

namespace qx::dos {

// Replaces the contents of the file at the DOS path with bytes (0 on success, else the DOS
// error code). An existing file is replaced as host::fs::replaceFile does, keeping its mode,
// its links and its owner; a read-only file is refused (access denied) and left as it was. A
// file that does not exist yet is created.
std::uint16_t replaceWholeFile(Dos& d, std::string_view dosPath, std::string_view bytes);

} // namespace qx::dos
