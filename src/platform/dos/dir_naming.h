#pragma once
// Gives the entries of one reading of a directory their DOS names: entry by entry while the
// directory is read (names kept from the reading before, and 8.3 forms), then, once every
// name is known, the aliases in sorted order of their host names.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/dos/dos_names.h"
#include "platform/dos/hashed_aliases.h"
#include "platform/dos/name_cache.h"

namespace qx::dos {

class DirNaming {
public:
    // `namesBefore`: the names of a reading let go since, which they keep as names seen before
    // do.
    DirNaming(DirListing& out, const DirListing* before, const KeptNames* namesBefore = nullptr)
        : out_(out), before_(before), namesBefore_(namesBefore) {}

    struct Seen {
        std::size_t before = DirListing::npos; // its index in the reading before, if it was there
        std::optional<FcbName> fcb;            // its DOS name so far, when it has one already
    };
    // The next entry (index = the number of entries added before it). `hostName` need only
    // be valid during the call.
    Seen add(std::string_view hostName);
    // Once every entry is known (`entries`, in the order added; out.entries may still be
    // empty): who keeps a name two entries claim, and the aliases.
    void finish(const std::vector<host::fs::DirEntry>& entries);

private:
    // A name still to get an alias: its entry, and the first 16 bytes of its host name as a
    // number pair for sorting (host names hold no NUL).
    struct Pending {
        std::uint64_t high = 0, low = 0;
        std::uint32_t index = 0;
    };
    void needsAlias(std::uint32_t index, std::string_view hostName);
    std::string_view hostName(std::uint32_t i) const { return (*entries_)[i].name; }
    void settleContested();

    DirListing& out_;
    const DirListing* before_;
    const KeptNames* namesBefore_;
    const std::vector<host::fs::DirEntry>* entries_ = nullptr; // during finish
    std::vector<bool> fresh_;
    std::vector<Pending> needAlias_;
    std::vector<AliasParts> parts_;        // by entry, for those in needAlias_
    std::vector<std::uint32_t> late_;      // names that lost theirs after they came
    std::vector<std::uint32_t> contested_; // 8.3 forms found taken when they came
    std::size_t roomFor_ = 0;              // names byDos has room for
    HashedAliases hashed_;
};

} // namespace qx::dos
