#pragma once
// The home directory tested before anything is drawn: a home that is missing or lies on no
// drive would make the menu work in another directory than the one the quillox script reads
// thetemp.bat from.
#include <string>

#include "platform/dos/dos.h"

namespace qx {

// Why that directory cannot be the home ("home directory DIR does not exist", "home directory
// DIR is on no drive"), or the empty text when it can.
std::string homeDirectoryProblem(const DosConfig& config);

} // namespace qx
