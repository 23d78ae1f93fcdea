#pragma once
// DOS paths on the host: drive letters, the current directory of each drive, and each name
// looked up in its host directory by its DOS name, or else by its host name.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/drive_map.h"
#include "platform/dos/name_cache.h"
#include "platform/host/fs/host_fs.h"

namespace qx::dos {

// One directory entry a DOS path names, found or (for the last part) still to be made.
struct Entry {
    int drive = 0;                      // 0 = A
    std::string hostDir;                // the directory that holds it (the root for the root)
    std::string hostName;               // the host name; for a new entry, the name to give it
    std::string hostPath;
    std::string dosName;                // empty for the root and for a new entry
    std::vector<std::string> dosParts;  // DOS names from the root, the entry's own last
    host::fs::FileType type = host::fs::FileType::Unknown;
    bool exists = false;
    bool isRoot() const { return dosParts.empty(); }
};

class Paths {
public:
    Paths(const DriveMap& drives, NameCache& names);

    int currentDrive = 2;
    std::array<std::vector<std::string>, 26> cwd; // DOS names from the root

    // Splits a path into its drive and its parts from the root, "." and ".." applied.
    // Errors: 15 for a drive that is not mapped, 3 for ".." above the root or an empty path.
    std::uint16_t parse(std::string_view path, int& drive, std::vector<std::string>& parts) const;
    // The host directory that DOS directory parts name, with the DOS name of each part.
    std::uint16_t directory(int drive, const std::vector<std::string>& parts, std::string& hostDir,
                            std::vector<std::string>* dosParts);
    // Every part but the last must be a directory (else error 3); the last is looked up in it.
    // An invalid drive gives error 3 here, as file functions report it.
    std::uint16_t resolve(std::string_view path, Entry& out);
    // DOS names from the drive's root to an existing host path.
    std::optional<std::vector<std::string>> dosPartsOf(int drive, const std::string& hostPath);

    static std::string join(const std::vector<std::string>& parts); // "A\B"
    const DriveMap& drives() const { return drives_; }

private:
    const DriveMap& drives_;
    NameCache& names_;
};

} // namespace qx::dos
