#pragma once
// Directory searches (find first / find next). The 21 reserved bytes of each disk transfer
// area record hold the search's drive, pattern, attribute and a serial number; the entries
// found are kept here, one search per transfer area address. Entries come in the order of
// their DOS names, "." and ".." first, as in a directory DOS has just written.
#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/dos/dos_names.h"
#include "platform/dos/paths.h"
#include "platform/host/fs/host_fs.h"

namespace qx {
class Machine;
}

namespace qx::dos {

// Record layout of the disk transfer area (43 bytes).
constexpr std::uint32_t kFindAttribute = 21, kFindTime = 22, kFindDate = 24, kFindSize = 26, kFindName = 30;
constexpr std::uint32_t kFindRecordSize = 43;

// DOS attributes of a host entry.
std::uint8_t attributesOf(std::string_view hostName, const host::fs::FileInfo& info);
// Packed DOS time and date of a file time, clamped to the years 1980-2099.
std::uint16_t packedTime(const host::fs::LocalTime& t);
std::uint16_t packedDate(const host::fs::LocalTime& t);

class Searches {
public:
    Searches(Machine& m, Paths& paths, NameCache& names);

    std::uint16_t findFirst(std::uint32_t dta, std::string_view mask, std::uint16_t attributes);
    std::uint16_t findNext(std::uint32_t dta);

    // The entries a search with this mask and attribute delivers, in the same order, told by
    // their names and what the directory itself records: their attribute bits but the
    // read-only one, which is never looked at. No entry is stat-ed but those the directory
    // cannot tell the type of (symbolic links). A DOS error code, 0 on success.
    using Listed = std::function<void(std::string_view name, std::uint8_t attribute)>;
    // Forgets the entries kept of large directories (see NameCache::letGoOfLarge).
    void letGoOfLarge();
    std::uint16_t names(std::string_view mask, std::uint16_t attributes, const Listed& each);

private:
    using RecordName = std::array<char, 13>; // as the record holds it: NUL-padded
    struct Found {
        RecordName name;
        std::uint8_t attribute;
        std::uint16_t time, date;
        std::uint32_t size;
    };
    static RecordName recordName(std::string_view name);
    static RecordName recordName(const FcbName& fcb);
    using FoundList = std::shared_ptr<const std::vector<Found>>;
    // What DOS keeps in the record's reserved bytes, and the entries still to come: the "." and
    // ".." of a sub-directory, then those of the listing.
    struct Search {
        std::uint32_t serial = 0;
        int drive = 0;
        FcbName pattern{};
        std::uint8_t attributes = 0;
        std::vector<Found> dots;
        FoundList found;
        std::size_t next = 0;
    };
    // The entries of the listing the last search delivered, which a search of the same listing
    // with the same pattern and attribute takes again while the directory's watch tells of no
    // change to any of them (a count, then a listing).
    struct Collected {
        std::shared_ptr<const DirListing> listing;
        FcbName pattern{};
        std::uint16_t attributes = 0;
        std::uint64_t generation = 0;
        FoundList found;
    };
    // Where a mask's search looks: the host directory (and its parent), the pattern and the
    // DOS path parts of the directory. A DOS error code, 0 on success.
    struct Place {
        int drive = 0;
        std::string pattern, hostDir, parentDir;
        bool subdirectory = false;
    };
    std::uint16_t place(std::string_view mask, Place& p);
    // The search of a place: its entries, those of a directory read for them; nothing when
    // the directory cannot be read.
    std::optional<Search> search(const Place& p, std::uint16_t attributes);
    std::vector<Found> collectDots(const std::string& hostDir, const std::string& parentDir, const FcbName& pattern,
                                   std::uint16_t attributes);
    FoundList collect(const std::shared_ptr<const DirListing>& listing, const FcbName& pattern, std::uint16_t attributes);
    // The entry of one DOS name (no wildcards), looked up alone; null when the directory cannot
    // be read.
    FoundList collectOne(const std::string& hostDir, const FcbName& fcb, std::string_view name, std::uint16_t attributes);
    static std::optional<Found> foundOf(const FcbName& fcb, std::string_view hostName, const host::fs::FileInfo& info,
                                        std::uint16_t attributes);
    void writeRecord(std::uint32_t dta, const Search& s, const Found& f, int drive, const FcbName& fcb,
                     std::uint8_t attributes);
    std::uint16_t deliver(std::uint32_t dta, Search& s);

    Machine& m_;
    Paths& paths_;
    NameCache& names_;
    std::uint32_t serial_ = 0x51580000;
    std::unordered_map<std::uint32_t, Search> searches_;
    std::list<std::uint32_t> order_; // oldest first
    std::optional<Collected> collected_;
};

} // namespace qx::dos
