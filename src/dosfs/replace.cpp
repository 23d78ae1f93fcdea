#include "dosfs/replace.h"

#include "dosfs/dos_access.h"

namespace qx {

using dosfs::currentDos;

int FREPLACE(std::string_view name, ReplaceMode mode, std::uint16_t* error) {
    Dos* d = currentDos();
    if (!d) return -1;
    const DosResult r = d->beginReplace(name, {mode == ReplaceMode::OwnerOnly, mode == ReplaceMode::KeepHardLinks});
    if (error) *error = r.error;
    return r.ok() ? static_cast<int>(r.value) : -1;
}

Dos::Committed FCOMMIT(int handle, const Dos::CommitOptions& options) {
    Dos* d = currentDos();
    if (!d) {
        Dos::Committed none;
        none.error = doserr::kInvalidHandle;
        return none;
    }
    return d->commitReplace(handle, options);
}

void FABANDON(int handle) {
    if (Dos* d = currentDos()) d->abandonReplace(handle);
}

std::optional<Dos::Identity> FIDENTITY(std::string_view name) {
    Dos* d = currentDos();
    return d ? d->identity(name) : std::nullopt;
}

std::vector<host::fs::InterruptedSave> FLEFTOVERS(std::string_view directory) {
    Dos* d = currentDos();
    return d ? d->clearLeftovers(directory) : std::vector<host::fs::InterruptedSave>{};
}

bool FOTHERSWRITE(std::string_view directory) {
    Dos* d = currentDos();
    return d && d->othersMayWrite(directory);
}

std::string HOSTPATH(std::string_view name) {
    Dos* d = currentDos();
    if (!d) return std::string(name);
    // A new name is the one DOS would give the host file: its characters in UTF-8.
    return d->hostPathNamed(name).value_or(std::string(name));
}

} // namespace qx
