#pragma once
// Directory searches (find first / find next). The 21 reserved bytes of each disk transfer
// area record hold the search's drive, pattern, attribute and a serial number; the entries
// found are kept here, one search per transfer area address.
#include <cstdint>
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
std::uint8_t attributesOf(const std::string& hostName, const host::fs::FileInfo& info);
// Packed DOS time and date of a file time, clamped to the years 1980-2099.
std::uint16_t packedTime(const host::fs::LocalTime& t);
std::uint16_t packedDate(const host::fs::LocalTime& t);

class Searches {
public:
    Searches(Machine& m, Paths& paths, NameCache& names);

    std::uint16_t findFirst(std::uint32_t dta, std::string_view mask, std::uint16_t attributes);
    std::uint16_t findNext(std::uint32_t dta);
    // Something was written, made, renamed or deleted: no earlier search result is reused.
    void changed() { reusable_.reset(); }

private:
    struct Found {
        std::string name;
        std::uint8_t attribute;
        std::uint16_t time, date;
        std::uint32_t size;
    };
    using FoundList = std::shared_ptr<const std::vector<Found>>;
    // What DOS keeps in the record's reserved bytes, and the entries still to come.
    struct Search {
        std::uint32_t serial = 0;
        int drive = 0;
        FcbName pattern{};
        std::uint8_t attributes = 0;
        FoundList found;
        std::size_t next = 0;
    };
    // The entries of the last search, which the next search of the same directory with the
    // same pattern and attribute may take instead of looking at every entry again (a count
    // followed by a listing), if it comes soon and the directory has not changed.
    struct Reusable {
        std::shared_ptr<const DirListing> listing;
        std::string pattern;
        std::uint16_t attributes = 0;
        std::int64_t takenAtNs = 0;
        FoundList found;
    };
    FoundList collect(const std::shared_ptr<const DirListing>& listing, const std::vector<std::string>& parts,
                      int drive, const std::string& pattern, std::uint16_t attributes);
    void writeRecord(std::uint32_t dta, const Search& s, const Found& f, int drive, const FcbName& fcb,
                     std::uint8_t attributes);
    std::uint16_t deliver(std::uint32_t dta, Search& s);

    Machine& m_;
    Paths& paths_;
    NameCache& names_;
    std::uint32_t serial_ = 0x51580000;
    std::unordered_map<std::uint32_t, Search> searches_;
    std::list<std::uint32_t> order_; // oldest first
    std::optional<Reusable> reusable_;
};

} // namespace qx::dos
