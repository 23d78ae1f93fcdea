#pragma once
// The hashed aliases (two characters, four hex digits, "~" and a digit: FI0D7A~1.TXT) of the
// crowded families of a directory, told apart in a small table of bits instead of the table of
// all DOS names: naming a huge directory of similar long names tries one or two of them for
// each name, and the bits stay in the cache where the big table does not.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/dos/dos_names.h"

namespace qx::dos {

class HashedAliases {
public:
    // Counts a name that will be given an alias (its alias parts); after all are counted,
    // `settle()` keeps a table for each crowded group of names (the same first two
    // characters and extension).
    void count(const AliasParts& parts);
    void settle();
    bool empty() const { return groups_.empty(); }

    // The name is taken (by an entry named already).
    void take(const FcbName& name);
    // For a name this table speaks for (a hashed form of a crowded group): takes it if free,
    // saying whether it was. Nothing for any other name.
    std::optional<bool> claim(const FcbName& name);
    // For a name of a family whose ~1 to ~4 are taken: its first hashed alias (~1 to ~9) that
    // is free, taken now, when its group is crowded and one is free; else nothing (the name
    // goes the long way, through makeAlias).
    std::optional<FcbName> takeFirstHashed(const AliasParts& parts);

private:
    static bool split(const FcbName& name, std::uint64_t& group, std::uint32_t& hex, unsigned& digit);
    std::uint16_t* place(const FcbName& name, unsigned* digit = nullptr) const;
    std::uint16_t* bitsOf(std::uint64_t group, std::uint32_t hex) const;
    static std::uint64_t groupOf(const AliasParts& parts);

    std::unordered_map<std::uint64_t, std::size_t> counts_;
    // For each crowded group, a set of ~1 to ~9 for each four hex digits.
    mutable std::unordered_map<std::uint64_t, std::vector<std::uint16_t>> groups_;
    mutable std::uint64_t lastGroup_ = 0; // the group looked up last, mostly the next one's too
    mutable std::uint16_t* lastBits_ = nullptr;
};

} // namespace qx::dos
