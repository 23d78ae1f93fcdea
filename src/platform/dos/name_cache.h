#pragma once
// The DOS names of the entries of host directories. Each host name keeps the DOS name it was
// given for as long as it exists, so aliases stay stable while the program runs; names new to
// a directory are named in sorted order, so the same directory gets the same aliases each run.
// What a search reads of the entries (type, size, time, mode) is kept as long as a watch on
// the directory can vouch for it, and taken again otherwise.
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/dos/dos_names.h"
#include "platform/dos/fcb_index.h"
#include "platform/dos/kept_names.h"
#include "platform/dos/name_index.h"
#include "platform/host/fs/host_fs.h"

namespace qx::dos {

// One reading of a directory: its entries in directory order with their DOS names.
struct DirListing {
    std::string hostDir;
    host::fs::DirEntries entries;
    std::vector<FcbName> fcbNames;     // the DOS names, parallel to entries, in 11-character form
    mutable FcbIndex byDos;            // completed when first asked for (see byDosComplete)
    mutable bool byDosComplete = true; // false while some names are only in fcbNames

    std::string dosName(std::size_t i) const { return fromFcb(fcbNames[i]); }
    // Index of the entry with this DOS name (upper case), or npos.
    std::size_t findDos(std::string_view dosName) const;
    // Index of the entry with this host name, exactly or else unique without regard to case.
    std::size_t findHost(std::string_view hostName) const;
    std::size_t findHostExactly(std::string_view hostName) const;
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    // The entries in the order of their DOS names (name, then extension), as a freshly
    // written DOS directory holds them; made when first asked for.
    const std::vector<std::uint32_t>& nameOrder() const;

private:
    mutable std::vector<std::uint32_t> nameOrder_;
    mutable bool nameOrderMade_ = false;
    mutable NameIndex byHost_; // made when first asked for
    mutable bool byHostMade_ = false;
};

class NameCache {
public:
    NameCache();
    ~NameCache();

    // The entries a search will want the info of: those matching the pattern, dot names only
    // when hidden entries are asked for, directories and other non-files only when asked for.
    struct Wanted {
        FcbName pattern{};
        bool hidden = false, directories = false, system = false;
    };
    // The directory as it is now: re-read when it changed since the last reading, or when that
    // reading was too close to the directory's last change to be sure it saw all of it. With
    // `wanted`, the directory is watched from now on, and a reading takes the info of the
    // wanted entries along.
    std::shared_ptr<const DirListing> listing(const std::string& hostDir, int* err = nullptr,
                                              const Wanted* wanted = nullptr);
    // The current info of the listing's entries at `indices` (in the returned table, parallel to
    // the listing's entries; empty for an entry that is gone). Only those entries are current;
    // the table is the caller's to keep: later calls do not change it.
    using InfoTable = std::vector<std::optional<host::fs::FileInfo>>;
    struct InfoLook {
        std::shared_ptr<const InfoTable> table;
        bool allKept;             // every entry asked for is vouched for by the watch
        std::uint64_t generation; // see stillCurrent
    };
    InfoLook info(const DirListing& listing, const std::vector<std::uint32_t>& indices);
    // Whether nothing info() told of the listing when it gave `generation` can have changed
    // since: the listing is still the directory's, still watched, and no change was noted.
    bool stillCurrent(const DirListing& listing, std::uint64_t generation);
    // The DOS name of one entry, or empty when the directory has no such entry.
    std::string dosName(const std::string& hostDir, const std::string& hostName);
    // The entry a part of a DOS path names in a directory: by its DOS name, else by its host
    // name.
    struct Found {
        enum class Kind { NoDirectory, None, Entry };
        Kind kind = Kind::NoDirectory;
        std::string hostName, dosName;
        host::fs::FileType type = host::fs::FileType::Unknown;
    };
    Found find(const std::string& hostDir, std::string_view part);
    // An entry was made, removed or renamed (or the directory changed in some other way): the
    // next use reads the directory again (the names given are kept).
    void touched(const std::string& hostDir, std::string_view hostName = {});
    // A file's contents changed: what was read of it is old.
    void written(const std::string& hostPath);
    // Lets go of what was read of large directories (their entries and what is known of
    // them), keeping only what a later reading needs to give every entry the DOS name it has
    // now: the aliases given and which names had their own 8.3 form, each by the hash of its
    // host name.
    void letGoOfLarge();
    // How many times a directory was read whole.
    std::size_t readings() const { return readings_; }

private:
    enum class Known : std::uint8_t {
        No,
        ForNow, // taken just now, for the search at hand only
        Kept,   // taken while watched: current until the watch tells of a change
    };
    struct Dir {
        host::fs::DirStamp stamp;
        std::int64_t listedAtNs = 0;
        bool current = false;
        bool watchedWhileRead = false;
        bool readFresh = false; // read just now: what was taken ForNow is current
        bool watchTried = false;
        // Only names given without reading the directory (where the name alone decided) are
        // in the listing; a reading keeps them.
        bool partial = false;
        int watch = -1;
        std::shared_ptr<const DirListing> listing; // also the names given so far
        // The DOS names of a reading let go since.
        KeptNames namesBefore;
        // Parallel to the listing's entries; shared with the callers of info() that still hold
        // it, so it is copied before it changes while they do.
        std::shared_ptr<InfoTable> info = std::make_shared<InfoTable>();
        std::vector<Known> known;
    };
    // Where a name alone decides its entry or its DOS name, without reading the directory:
    // nothing when the directory must be read to know.
    std::optional<Found> findWithoutListing(const std::string& hostDir, std::string_view part);
    std::optional<std::string> nameWithoutListing(const std::string& hostDir, const std::string& hostName);
    // Keeps a DOS name given without reading the directory; false when it disagrees with one
    // given before.
    bool pin(const std::string& hostDir, const std::string& hostName, const std::string& dosName);
    void used(const std::string& hostDir);
    std::shared_ptr<const DirListing> reread(const std::string& hostDir, Dir& dir, int* err, const Wanted* wanted);
    void noteChanges();
    void startWatch(const std::string& hostDir, Dir& dir);
    void forgetEntry(Dir& dir, std::string_view hostName);
    void forgetAll(Dir& dir);
    void forgetOldest();
    static InfoTable& ownInfo(Dir& dir);
    bool keepable(const Dir& dir, host::fs::FileType listed, const std::optional<host::fs::FileInfo>& info) const;

    static constexpr std::size_t kMostDirs = 64;
    host::fs::DirectoryWatch watch_;
    std::unordered_map<std::string, Dir> dirs_;
    std::list<std::string> recent_; // most recently used first
    std::uint64_t generation_ = 0;  // counts the changes to what is known of any entry
    std::size_t readings_ = 0;
};

} // namespace qx::dos
