#pragma once
// A file replaced whole: the new contents go to a temporary file beside it, are flushed to the
// disk, and then take the file's name in one rename, so that a reader (or a program killed at
// any moment) finds the old file or the new one, never a part of either. The new file keeps
// the old one's mode and group (and owner, where the process may set it). Nothing is opened
// through a symbolic link someone else could have put there.
#include <sys/stat.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace qx::host::fs {

// What tells one version of a file from another: a program that replaced the file or wrote
// to it changed at least one of these.
struct FileIdentity {
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t mtimeNs = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};
// The identity of the file a path names (a symbolic link followed); nothing when there is none.
std::optional<FileIdentity> identityOf(const std::string& path);

// Whether users other than the process's own may add, remove or rename names in the
// directory: it is writable by all, by a group that holds other users, or it belongs to
// another user.
bool writableByOthers(const std::string& dir);

enum class NewMode : std::uint8_t {
    Kept,      // the old file's mode; a new file gets 0666 less the umask
    OwnerOnly, // 0600, whatever the old file had and whatever the umask
};

struct ReplaceOptions {
    NewMode mode = NewMode::Kept;
    // A file with other hard links, or owned by another user, keeps them: it is rewritten in
    // place, after a whole copy of the new contents has been put beside it under a name that
    // says what it is (see interruptedCopyOf). So is a file in a directory where no temporary
    // file may be made, without the copy.
    bool keepHardLinks = false;
};

class Replacement {
public:
    // Starts the replacement of the file at `path`, which need not exist yet. A symbolic link
    // is followed only when it belongs to the process's user and stands in a directory
    // others may not change (or a sticky one, where they may not touch it): the new contents
    // then replace the link's target, and the link stays. Any other link is refused with
    // ELOOP. Anything but a regular file is refused (EISDIR, EACCES), and so is a file its
    // owner may not write (EACCES), even for root. Null, with the errno in err, on failure.
    static std::unique_ptr<Replacement> begin(const std::string& path, const ReplaceOptions& options, int* err);
    ~Replacement(); // removes the temporary file unless it took a name
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    // Where the new contents are written; the caller must not close it.
    int fd() const { return fd_; }
    // The file that will be replaced: `path`, or the target of a link that was followed.
    const std::string& target() const { return target_; }

    // The steps of the commit, in this order; each is false, with the errno in err, when it
    // fails, and the file is then as it was.
    // 1. The new contents flushed to the disk.
    bool flush(int* err);
    // 2. Whether the target is still the file of that identity (another program may have
    //    replaced it meanwhile); a missing target is not.
    bool unchanged(const FileIdentity& expected) const;
    // 3. The target's present contents kept as `backup` before it is replaced: a hard link
    //    where one can be made, else a whole copy with the same mode and group. An earlier
    //    backup is replaced only once the new one is complete.
    bool backUp(const std::string& backup, int* err);
    // 4. The new contents in the target's place, the directory synced. In place (see
    //    keepHardLinks), a failure after the copy was put beside the file leaves the copy, and
    //    copyLeft() names it.
    bool install(int* err);
    //    Or, instead of the target, under another name that is free: a file already named so
    //    is kept, and the error is EEXIST.
    bool installAs(const std::string& other, int* err);
    const std::string& copyLeft() const { return copyLeft_; }
    // After install: the identity the file now has.
    std::optional<FileIdentity> identity() const;

private:
    Replacement() = default;
    bool installInPlace(int* err);

    int fd_ = -1;
    int targetLock_ = -1; // the target, held locked while it is being replaced
    std::string temporary_, target_, copyLeft_;
    bool exists_ = false, inPlace_ = false, installed_ = false;
    struct ::stat old_ {};
};

} // namespace qx::host::fs
