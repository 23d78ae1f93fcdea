#pragma once
// The DOS names of the entries of host directories. Each host name keeps the DOS name it was
// given for as long as it exists, so aliases stay stable while the program runs; names new to
// a directory are named in sorted order, so the same directory gets the same aliases each run.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/dos/dos_names.h"
#include "platform/host/fs/host_fs.h"

namespace qx::dos {

// One reading of a directory: its entries in directory order with their DOS names.
struct DirListing {
    std::string hostDir;
    std::vector<host::fs::DirEntry> entries;
    std::vector<std::string> dosNames; // parallel to entries
    std::vector<FcbName> fcbNames;     // the same in the directory's 11-character form
    std::unordered_map<std::string, std::size_t> byDos, byHost;

    // Index of the entry with this DOS name (upper case), or npos.
    std::size_t findDos(const std::string& dosName) const;
    // Index of the entry with this host name, exactly or else unique without regard to case.
    std::size_t findHost(const std::string& hostName) const;
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
};

class NameCache {
public:
    // The directory as it is now: re-read when it changed since the last reading, or when that
    // reading was too close to the directory's last change to be sure it saw all of it.
    std::shared_ptr<const DirListing> listing(const std::string& hostDir, int* err = nullptr);
    // The DOS name of one entry, or empty when the directory has no such entry.
    std::string dosName(const std::string& hostDir, const std::string& hostName);
    // Forgets the reading (not the names given) so the next use reads the directory again.
    void touched(const std::string& hostDir);

private:
    struct Dir {
        host::fs::DirStamp stamp;
        std::int64_t listedAtNs = 0;
        bool current = false;
        std::shared_ptr<const DirListing> listing; // also the names given so far
    };
    std::shared_ptr<const DirListing> reread(const std::string& hostDir, Dir& dir, int* err);
    void forgetOldest();

    static constexpr std::size_t kMostDirs = 64;
    std::unordered_map<std::string, Dir> dirs_;
    std::list<std::string> recent_; // most recently used first
};

} // namespace qx::dos
