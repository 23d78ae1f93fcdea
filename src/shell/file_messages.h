#pragma once
// Messages about the user's files, which name them by their host paths.
#include <string>

namespace qx {

// A save refused because its file is a symbolic link that others could change.
void tellRefusedLink(const std::string& dosName, int colour);

// Why the run ends, naming a file of the user's: its Linux path, then the cause (the line the
// program writes to stderr at its end: "/home/ann/.../Quillox.dat: Trouble reading Menu Table").
std::string fileReason(const std::string& dosName, std::string_view cause);

} // namespace qx
