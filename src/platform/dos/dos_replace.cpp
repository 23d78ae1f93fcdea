// Files replaced whole: the new contents through a handle of their own, then in the file's
// place at once; the leftovers of saves that were killed; who else may write a directory.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/dos.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/faults.h"
#include "platform/dos/file_table.h"
#include "platform/dos/name_cache.h"
#include "platform/dos/paths.h"
#include "platform/dos/replacements.h"

namespace qx {

namespace {

// A directory's DOS path with or without its final backslash.
std::string_view directoryPath(std::string_view dir) {
    if (dir.size() > 3 && (dir.back() == '\\' || dir.back() == '/')) dir.remove_suffix(1);
    return dir;
}

std::uint16_t replaceError(int err) {
    if (err == ELOOP) return doserr::kRefusedLink;
    if (err == EISDIR) return doserr::kAccessDenied;
    return doserr::fromErrno(err, doserr::kPathNotFound);
}

} // namespace

std::optional<Dos::Identity> Dos::identity(std::string_view path) {
    dos::Entry e;
    if (paths_->resolve(path, e) || !e.exists || e.isRoot()) return std::nullopt;
    return host::fs::identityOf(e.hostPath);
}

DosResult Dos::beginReplace(std::string_view path, ReplaceOptions options) {
    dos::Entry e;
    if (const auto err = paths_->resolve(path, e)) return {0, err};
    if (e.isRoot()) return {0, doserr::kAccessDenied};
    if (!e.exists && (dos::hasWildcards(e.hostName) || !dos::isCreatableName(e.hostName)))
        return {0, doserr::kPathNotFound};
    if (faults_->take(Operation::Create, e.hostPath)) return {0, doserr::kAccessDenied};
    int err = 0;
    auto r = host::fs::Replacement::begin(e.hostPath, {options.ownerOnly ? host::fs::NewMode::OwnerOnly : host::fs::NewMode::Kept,
                                                       options.keepHardLinks},
                                          &err);
    if (!r) return {0, replaceError(err)};
    // The handle has a descriptor of its own; faults on the file's name reach its writes.
    const int fd = ::fcntl(r->fd(), F_DUPFD_CLOEXEC, 0);
    if (fd < 0) return {0, doserr::kTooManyOpenFiles};
    int handle = -1;
    if (const auto e2 = files_->add(fd, e.hostPath, 2, handle)) return {0, e2};
    replacements_->add(handle, std::move(r));
    return {static_cast<std::uint32_t>(handle), 0};
}

Dos::Committed Dos::commitReplace(int handle, const CommitOptions& options) {
    Committed out;
    std::unique_ptr<host::fs::Replacement> r = replacements_->take(handle);
    const dos::OpenFile* f = files_->file(handle);
    if (!r || !f) {
        out.error = doserr::kInvalidHandle;
        return out;
    }
    const std::string path = f->hostPath;
    const auto failed = [&](std::uint16_t code) {
        out.error = code;
        return out;
    };
    int err = 0;
    const bool flushFault = faults_->take(Operation::Close, path).has_value();
    const bool flushed = !flushFault && r->flush(&err);
    files_->close(handle);
    if (!flushed) return failed(flushFault ? doserr::kWriteFault : doserr::fromErrno(err));

    const auto hostOf = [&](const std::string& dosPath, dos::Entry& e) {
        return paths_->resolve(dosPath, e) == 0 && !e.isRoot();
    };
    if (options.expected && !r->unchanged(*options.expected)) {
        out.conflict = true;
        // The first free name: a file kept there by an earlier save stays.
        for (const std::string& name : options.conflict) {
            dos::Entry c;
            if (!hostOf(name, c)) return failed(doserr::kAccessDenied);
            out.hostPath = c.hostPath;
            if (faults_->take(Operation::Rename, c.hostPath)) return failed(doserr::kAccessDenied);
            const bool installed = r->installAs(c.hostPath, &err);
            if (!installed && err == EEXIST) continue;
            if (!installed) return failed(doserr::fromErrno(err));
            names_->touched(c.hostDir, c.hostName);
            return out;
        }
        return failed(doserr::kAccessDenied);
    }
    if (!options.backup.empty()) {
        dos::Entry b;
        if (!hostOf(options.backup, b) || faults_->take(Operation::Link, b.hostPath) || !r->backUp(b.hostPath, &err)) {
            out.backupFailed = true;
            return failed(doserr::kAccessDenied);
        }
        names_->touched(b.hostDir, b.hostName);
    }
    out.hostPath = r->target();
    if (faults_->take(Operation::Rename, path)) return failed(doserr::kAccessDenied);
    const bool installed = r->install(&err);
    out.copyLeft = r->copyLeft();
    const auto slash = out.hostPath.find_last_of('/');
    names_->touched(out.hostPath.substr(0, slash == 0 ? 1 : slash), out.hostPath.substr(slash + 1));
    if (!installed) return failed(doserr::fromErrno(err));
    out.identity = r->identity();
    return out;
}

void Dos::abandonReplace(int handle) { close(handle); }

std::vector<host::fs::InterruptedSave> Dos::clearLeftovers(std::string_view directory) {
    const auto dir = hostPathOf(directoryPath(directory));
    if (!dir) return {};
    return host::fs::clearLeftovers(*dir);
}

bool Dos::othersMayWrite(std::string_view directory) {
    const auto dir = hostPathOf(directoryPath(directory));
    return dir && host::fs::writableByOthers(*dir);
}

} // namespace qx
