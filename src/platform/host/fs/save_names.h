#pragma once
// The names a replacement gives its own files beside the file it replaces, and what a later
// start does with those that a save killed on its way left behind.
//   .NAME.qx-XXXXXX      the new contents while they are written (or a backup being made):
//                        until it has taken its name, NAME is still whole, so it is removed.
//   NAME.qx-copy-XXXXXX  the whole new contents of a file rewritten in place: a kill while
//                        NAME was being rewritten leaves it, and the user is told.
// XXXXXX stands for six letters or digits.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qx::host::fs {

// The mkostemp pattern of a temporary file for the file `name` in `dir`.
std::string temporaryPattern(const std::string& dir, std::string_view name);
// A temporary name with a random tail (for a name that is not made by mkostemp).
std::string temporaryName(const std::string& dir, std::string_view name);
bool isTemporaryName(std::string_view name);
// The copy's name for the file at `path`, with the tail of its temporary file.
std::string copyNameOf(const std::string& path, std::string_view temporaryPath);
// The name of the file a copy belongs to; nothing for a name that is no copy.
std::optional<std::string> fileOfCopy(std::string_view name);

struct InterruptedSave {
    std::string file, copy; // host paths
};
// Removes the temporary files of this user's saves in the directory that no save is still
// writing; returns the copies of saves in place that were interrupted, with their files. A
// copy that holds just what its file holds is removed as well.
std::vector<InterruptedSave> clearLeftovers(const std::string& dir);

} // namespace qx::host::fs
