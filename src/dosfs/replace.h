#pragma once
// Files replaced whole. FREPLACE gives a handle for the new contents, written with the usual
// functions; FCOMMIT puts them in the file's place all at once (a program killed before then
// leaves the old file as it was, one killed after the new one), FABANDON drops them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/replace_types.h"
#include "platform/host/fs/save_names.h"

namespace qx {

enum class ReplaceMode {
    Kept,          // the new file keeps the old one's mode and group
    OwnerOnly,     // the new file is the owner's alone (mode 0600)
    KeepHardLinks, // as Kept; a file with other names is rewritten in place, a copy beside it
};

// The handle for the new contents of the file, or -1; `error`, when given, gets the reason
// (doserr::kRefusedLink for a symbolic link that is not written through).
int FREPLACE(std::string_view name, ReplaceMode mode = ReplaceMode::Kept, std::uint16_t* error = nullptr);
// Commits the new contents written through the handle, which is closed either way.
dos::Committed FCOMMIT(int handle, const dos::CommitOptions& options = {});
void FABANDON(int handle);
// The identity of the file a name stands for now, to tell at a commit whether another
// program replaced it meanwhile.
std::optional<host::fs::FileIdentity> FIDENTITY(std::string_view name);
// Removes the temporary files that killed saves left in a directory; returns the copies that
// interrupted rewrites in place left beside their files (host paths).
std::vector<host::fs::InterruptedSave> FLEFTOVERS(std::string_view directory);
// Whether other users may add, remove or rename files in the directory.
bool FOTHERSWRITE(std::string_view directory);

// The host path a DOS name stands for, as messages name files: the name's directory joined
// with the name when the file does not exist yet; the name itself when it is on no drive.
std::string HOSTPATH(std::string_view name);

} // namespace qx
