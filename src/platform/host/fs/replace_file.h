#pragma once
// A file's whole contents replaced without ever leaving it cut short.
#include <string>
#include <string_view>

namespace qx::host::fs {

// Replaces the contents of the existing regular file at path (a symbolic link's target; the
// link stays). The new bytes go to a temporary file beside the target, with the target's
// permissions, which then takes the target's name. A file with several hard links, or owned
// by another user, cannot be replaced that way without parting it from its other names or its
// owner: it is written in place, after a check that the disk has room for the new bytes; so
// is a file in a directory where no temporary file may be made.
// A file the owner may not write is refused (EACCES), even for root. False with the errno in
// err on failure; the file is then as it was, except after a failed write in place.
bool replaceFile(const std::string& path, std::string_view bytes, int* err = nullptr);

} // namespace qx::host::fs
