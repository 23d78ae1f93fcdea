// Function 5Bh, create a new file: never replaces anything, so a file made for the program
// alone (the swap engine's memory file) cannot be redirected through an existing name.
#include <cerrno>

#include "platform/dos/dos.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/faults.h"
#include "platform/dos/file_table.h"
#include "platform/dos/name_cache.h"
#include "platform/dos/paths.h"
#include "platform/host/fs/host_fs.h"

namespace qx {

namespace {
constexpr std::uint16_t kFileExists = 80;
constexpr std::uint16_t kNotCreatable = 0x08 | 0x10; // volume label, directory
} // namespace

DosResult Dos::createNew(std::string_view path, std::uint16_t attributes) {
    if (attributes & kNotCreatable) return {0, doserr::kAccessDenied};
    dos::Entry e;
    if (const auto err = paths_->resolve(path, e)) return {0, err};
    if (e.isRoot()) return {0, doserr::kAccessDenied};
    if (e.exists) return {0, kFileExists};
    if (dos::hasWildcards(e.hostName) || !dos::isCreatableName(e.hostName)) return {0, doserr::kPathNotFound};
    if (faults_->take(Operation::Create, e.hostPath)) return {0, doserr::kAccessDenied};
    int err = 0;
    const int fd = host::fs::createNewPrivateFile(e.hostPath, &err);
    if (fd < 0) return {0, err == EEXIST || err == ELOOP ? kFileExists : doserr::fromErrno(err, doserr::kPathNotFound)};
    names_->touched(e.hostDir, e.hostName);
    if (attributes & 0x01) host::fs::setOwnerWritable(e.hostPath, false);
    int handle = -1;
    if (const auto e2 = files_->add(fd, e.hostPath, 2, handle)) return {0, e2};
    return {static_cast<std::uint32_t>(handle), 0};
}

} // namespace qx
