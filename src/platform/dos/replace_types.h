#pragma once
// What replacing a file whole takes and gives: the options of the new contents and of the
// commit, and the outcome. Apart from the kernel's header, so that the file services above
// can hand them on without reaching the kernel.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/fs/replace_file.h"

namespace qx::dos {

struct ReplaceOptions {
    bool ownerOnly = false;     // mode 0600 whatever was there before
    bool keepHardLinks = false; // a file with other names is rewritten in place instead
};
struct CommitOptions {
    std::string backup;                              // DOS path that takes the old contents first
    std::optional<host::fs::FileIdentity> expected;  // the file must still be this one,
    std::vector<std::string> conflict;               // else the first of these DOS paths that is free
};
struct Committed {
    std::uint16_t error = 0;
    bool backupFailed = false; // the backup could not be made: nothing was replaced
    bool conflict = false;     // the file was not the expected one: see hostPath
    std::string hostPath;      // where the new contents are
    std::string copyLeft;      // a rewrite in place that failed: the whole new contents
    std::optional<host::fs::FileIdentity> identity; // the replaced file's, once replaced
    bool ok() const { return error == 0; }
};

} // namespace qx::dos
