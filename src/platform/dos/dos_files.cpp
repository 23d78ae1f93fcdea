// File handle services: open, create, read, write, seek, close, delete, rename, attributes.
#include <algorithm>

#include "platform/dos/dos.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/faults.h"
#include "platform/dos/file_table.h"
#include "platform/dos/name_cache.h"
#include "platform/dos/paths.h"
#include "platform/dos/replacements.h"
#include "platform/dos/searches.h"
#include "platform/host/child_cleanup.h"
#include "platform/host/fs/host_fs.h"

namespace qx {

namespace {

using host::fs::FileType;

constexpr std::uint16_t kReadOnlyAttribute = 0x01;
constexpr std::uint16_t kVolumeAttribute = 0x08;
constexpr std::uint16_t kDirectoryAttribute = 0x10;

bool ownerWritable(const std::string& hostPath) {
    const auto info = host::fs::stat(hostPath);
    return info && info->ownerWritable;
}

// What create says of the entry a path names, before anything is made: 0 or its error.
std::uint16_t creationFault(const dos::Entry& e) {
    if (e.isRoot()) return doserr::kAccessDenied;
    if (e.exists) return e.type == FileType::Regular && ownerWritable(e.hostPath) ? 0 : doserr::kAccessDenied;
    return dos::hasWildcards(e.hostName) || !dos::isCreatableName(e.hostName) ? doserr::kPathNotFound : 0;
}

} // namespace

DosResult Dos::open(std::string_view path, std::uint8_t mode) {
    const std::uint8_t access = mode & 0x07;
    if (access > 2) return {0, doserr::kInvalidAccess};
    dos::Entry e;
    if (const auto err = paths_->resolve(path, e)) return {0, err};
    if (!e.exists) return {0, doserr::kFileNotFound};
    // Directories and anything that is not a regular file (a pipe would block) stay closed.
    if (e.isRoot() || e.type != FileType::Regular) return {0, doserr::kAccessDenied};
    if (faults_->take(Operation::Open, e.hostPath)) return {0, doserr::kAccessDenied};
    if (access != 0 && !ownerWritable(e.hostPath)) return {0, doserr::kAccessDenied};
    int err = 0;
    const int fd = host::fs::openFile(e.hostPath,
                                      access == 0   ? host::fs::Access::Read
                                      : access == 1 ? host::fs::Access::Write
                                                    : host::fs::Access::ReadWrite,
                                      &err);
    if (fd < 0) return {0, doserr::fromErrno(err)};
    int handle = -1;
    if (const auto e2 = files_->add(fd, e.hostPath, access, handle)) return {0, e2};
    return {static_cast<std::uint32_t>(handle), 0};
}

DosResult Dos::create(std::string_view path, std::uint16_t attributes) {
    if (attributes & (kVolumeAttribute | kDirectoryAttribute)) return {0, doserr::kAccessDenied};
    dos::Entry e;
    if (const auto err = paths_->resolve(path, e)) return {0, err};
    if (const auto err = creationFault(e)) return {0, err};
    if (faults_->take(Operation::Create, e.hostPath)) return {0, doserr::kAccessDenied};
    int err = 0;
    const int fd = host::fs::createFile(e.hostPath, &err);
    if (fd < 0) return {0, doserr::fromErrno(err, doserr::kPathNotFound)};
    names_->touched(e.hostDir, e.hostName);
    if (attributes & kReadOnlyAttribute) host::fs::setOwnerWritable(e.hostPath, false);
    int handle = -1;
    if (const auto e2 = files_->add(fd, e.hostPath, 2, handle)) return {0, e2};
    files_->changed(*files_->file(handle)); // other handles on the file see it emptied
    return {static_cast<std::uint32_t>(handle), 0};
}

bool Dos::namesFile(std::string_view path) {
    dos::Entry e;
    if (paths_->resolve(path, e)) return false;
    return e.exists && !e.isRoot() ? e.type == FileType::Regular : creationFault(e) == 0;
}

DosResult Dos::read(int handle, void* buffer, std::uint32_t count) {
    dos::OpenFile* f = files_->file(handle);
    if (!f) return {0, doserr::kInvalidHandle};
    if (!f->device) {
        if (const auto fault = faults_->take(Operation::Read, f->hostPath)) {
            if (*fault == WriteFailure::Error) return {0, doserr::kReadFault};
            count /= 2; // the medium gave out half way
        }
    }
    std::uint32_t done = 0;
    const auto err = files_->read(*f, buffer, count, done);
    return {done, err};
}

DosResult Dos::write(int handle, const void* buffer, std::uint32_t count) {
    dos::OpenFile* f = files_->file(handle);
    if (!f) return {0, doserr::kInvalidHandle};
    if (!f->device) {
        if (const auto fault = faults_->take(Operation::Write, f->hostPath)) {
            if (*fault == WriteFailure::Error) return {0, doserr::kWriteFault};
            count /= 2; // what fits on the "full" disk
        }
    }
    std::uint32_t done = 0;
    const auto err = files_->write(*f, buffer, count, done);
    names_->written(f->hostPath); // its size and time as found before are old now
    return {done, err};
}

DosResult Dos::seek(int handle, std::int32_t offset, int origin) {
    dos::OpenFile* f = files_->file(handle);
    if (!f) return {0, doserr::kInvalidHandle};
    std::int64_t base = 0;
    switch (origin) {
    case 0: base = 0; break;
    case 1: base = f->position; break;
    case 2: base = files_->size(*f); break;
    default: return {0, doserr::kInvalidFunction};
    }
    const std::int64_t target = base + offset;
    if (target < 0 || target > dos::FileTable::kLargest) return {0, doserr::kSeekError};
    f->position = static_cast<std::uint64_t>(target);
    return {static_cast<std::uint32_t>(target), 0};
}

Dos::Position64 Dos::seek64(int handle, std::int64_t offset, int origin) {
    dos::OpenFile* f = files_->file(handle);
    if (!f) return {0, doserr::kInvalidHandle};
    std::int64_t base = 0;
    switch (origin) {
    case 0: base = 0; break;
    case 1: base = static_cast<std::int64_t>(f->position); break;
    case 2: base = static_cast<std::int64_t>(files_->size64(*f)); break;
    default: return {0, doserr::kInvalidFunction};
    }
    if (offset < 0 && -offset > base) return {0, doserr::kSeekError};
    f->position = static_cast<std::uint64_t>(base + offset);
    return {f->position, 0};
}

std::optional<std::uint64_t> Dos::length64(int handle) {
    dos::OpenFile* f = files_->file(handle);
    if (!f) return std::nullopt;
    return files_->size64(*f);
}

std::uint16_t Dos::close(int handle) {
    replacements_->take(handle); // new contents closed without a commit are dropped
    const dos::OpenFile* f = files_->file(handle);
    const bool fault = f && !f->device && faults_->take(Operation::Close, f->hostPath);
    const std::uint16_t err = files_->close(handle);
    // A failed close still lets go of the handle, as DOS does when the final flush fails.
    return fault ? doserr::kInvalidHandle : err;
}

std::optional<Dos::FileState> Dos::fileState(int handle) {
    dos::OpenFile* f = files_->file(handle);
    if (!f) return std::nullopt;
    const auto position = static_cast<std::uint32_t>(std::min<std::uint64_t>(f->position, dos::FileTable::kLargest));
    return FileState{position, files_->size(*f)};
}

std::uint16_t Dos::remove(std::string_view path) {
    if (dos::hasWildcards(path)) return doserr::kFileNotFound;
    dos::Entry e;
    if (const auto err = paths_->resolve(path, e)) return err;
    if (!e.exists) return doserr::kFileNotFound;
    if (e.isRoot() || e.type == FileType::Directory) return doserr::kAccessDenied;
    if (e.type == FileType::Regular && !ownerWritable(e.hostPath)) return doserr::kAccessDenied;
    if (faults_->take(Operation::Delete, e.hostPath)) return doserr::kAccessDenied;
    int err = 0;
    if (!host::fs::removeFile(e.hostPath, &err)) return doserr::fromErrno(err);
    if (host::removedAtFatalEnd(e.hostPath)) host::removeAtFatalEnd("");
    names_->touched(e.hostDir, e.hostName);
    return 0;
}

std::uint16_t Dos::rename(std::string_view from, std::string_view to) {
    if (dos::hasWildcards(from) || dos::hasWildcards(to)) return doserr::kFileNotFound;
    dos::Entry a, b;
    if (const auto err = paths_->resolve(from, a)) return err;
    if (!a.exists) return doserr::kFileNotFound;
    if (a.isRoot()) return doserr::kAccessDenied;
    if (const auto err = paths_->resolve(to, b)) return err;
    if (b.drive != a.drive) return doserr::kNotSameDevice;
    if (b.exists || b.isRoot()) return doserr::kAccessDenied;
    if (!dos::isCreatableName(b.hostName)) return doserr::kPathNotFound;
    if (faults_->take(Operation::Rename, a.hostPath) || faults_->take(Operation::Rename, b.hostPath))
        return doserr::kAccessDenied;
    int err = 0;
    if (!host::fs::renameNoReplace(a.hostPath, b.hostPath, &err)) return doserr::fromErrno(err);
    names_->touched(a.hostDir, a.hostName);
    names_->touched(b.hostDir, b.hostName);
    return 0;
}

DosResult Dos::attributes(std::string_view path) {
    dos::Entry e;
    if (const auto err = paths_->resolve(path, e)) return {0, err};
    if (!e.exists) return {0, doserr::kFileNotFound};
    if (e.isRoot()) return {kDirectoryAttribute, 0};
    const auto info = host::fs::stat(e.hostPath);
    if (!info) return {0, doserr::kFileNotFound};
    return {dos::attributesOf(e.hostName, *info), 0};
}

bool Dos::readOnlyFile(std::string_view path) {
    dos::Entry e;
    if (paths_->resolve(path, e) || !e.exists || e.type != FileType::Regular) return false;
    return !ownerWritable(e.hostPath) || !host::fs::userMayWrite(e.hostPath);
}

std::optional<std::string> Dos::hostPathOf(std::string_view dosPath) {
    dos::Entry e;
    if (paths_->resolve(dosPath, e) || !e.exists) return std::nullopt;
    return e.hostPath;
}

std::size_t Dos::directoryReadings() const { return names_->readings(); }

std::optional<std::string> Dos::hostPathNamed(std::string_view dosPath) {
    dos::Entry e;
    if (paths_->resolve(dosPath, e)) return std::nullopt;
    return e.hostPath;
}

std::optional<std::string> Dos::dosPathOf(const std::string& hostPath) {
    if (!host::fs::exists(hostPath)) return std::nullopt;
    const std::string dos = dosPathOfHostFile(hostPath);
    if (dos.empty()) return std::nullopt;
    return dos;
}

void Dos::failNext(Operation op, const std::string& path, WriteFailure how) {
    std::string hostPath;
    if (!path.empty() && path.front() == '/') {
        const auto slash = path.rfind('/');
        const std::string dir = slash == 0 ? "/" : path.substr(0, slash);
        hostPath = host::fs::join(host::fs::realPath(dir).value_or(dir), path.substr(slash + 1));
    } else {
        dos::Entry e;
        if (paths_->resolve(path, e)) return;
        hostPath = e.hostPath;
    }
    const bool exists = host::fs::exists(hostPath);
    faults_->add(op, std::move(hostPath), exists, how);
}

} // namespace qx
