#pragma once
// Messages about the user's files, which name them by their host paths.
#include <string>

namespace qx {

// A save refused because its file is a symbolic link that others could change.
void tellRefusedLink(const std::string& dosName, int colour);

} // namespace qx
