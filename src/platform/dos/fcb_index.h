#pragma once
// Entries of a directory listing found by their DOS names in the 11-character form. The names
// are kept in the table itself, so a look touches one place in memory: aliasing a huge
// directory looks up many candidates that are not there.
#include <cstdint>
#include <cstring>

#include "platform/dos/dos_names.h"
#include "platform/dos/index_table.h"

namespace qx::dos {

struct FcbKeys {
    using Key = FcbName;
    // The name as two numbers: its first eight characters and its last three.
    struct Slot {
        std::uint64_t head = 0;
        std::uint32_t tail = 0;
        std::uint32_t index = kNoEntry;
    };
    static Slot split(const Key& name, std::uint32_t index = kNoEntry) {
        Slot s;
        std::memcpy(&s.head, name.data(), 8);
        s.tail = static_cast<std::uint32_t>(static_cast<unsigned char>(name[8])) |
                 static_cast<std::uint32_t>(static_cast<unsigned char>(name[9])) << 8 |
                 static_cast<std::uint32_t>(static_cast<unsigned char>(name[10])) << 16;
        s.index = index;
        return s;
    }
    static std::uint64_t hashOf(const Slot& s) {
        std::uint64_t h = (s.head ^ 0x9E3779B97F4A7C15ull) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
        h = (h ^ s.tail) * 0xC4CEB9FE1A85EC53ull;
        return h ^ (h >> 29);
    }
    static std::uint64_t hash(const Key& name) { return hashOf(split(name)); }
    static Slot slot(const Key& name, std::uint64_t, std::uint32_t index) { return split(name, index); }
    bool holds(const Slot& s, const Key& name, std::uint64_t) const {
        const Slot k = split(name);
        return s.head == k.head && s.tail == k.tail;
    }
};

using FcbIndex = IndexTable<FcbKeys>;

} // namespace qx::dos
