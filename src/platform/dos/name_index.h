#pragma once
// Entries of a directory listing found by their host names. The table keeps a hash of each
// name; the names themselves stay with the entries, which `HostNameKeys` is given to compare.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/dos/index_table.h"
#include "platform/host/fs/host_fs.h"

namespace qx::dos {

struct HostNameKeys {
    using Key = std::string_view;
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t index = kNoEntry;
    };
    const host::fs::DirEntries* entries = nullptr; // the names the indices stand for

    static std::uint64_t hash(std::string_view name) {
        // Eight bytes at a time: names are short, and this is asked for each of many.
        std::uint64_t h = 0x9E3779B97F4A7C15ull ^ name.size();
        std::size_t i = 0;
        for (; i + 8 <= name.size(); i += 8) {
            std::uint64_t w;
            std::memcpy(&w, name.data() + i, 8);
            h = (h ^ w) * 0xFF51AFD7ED558CCDull;
            h ^= h >> 32;
        }
        std::uint64_t tail = 0;
        for (std::size_t k = 0; i < name.size(); ++i, k += 8)
            tail |= std::uint64_t(static_cast<unsigned char>(name[i])) << k;
        h = (h ^ tail) * 0xC4CEB9FE1A85EC53ull;
        h ^= h >> 29;
        return static_cast<std::uint32_t>(h ^ (h >> 32));
    }
    static Slot slot(std::string_view, std::uint64_t h, std::uint32_t index) {
        return {static_cast<std::uint32_t>(h), index};
    }
    static std::uint64_t hashOf(const Slot& s) { return s.hash; }
    bool holds(const Slot& s, std::string_view name, std::uint64_t h) const {
        return s.hash == static_cast<std::uint32_t>(h) && (*entries)[s.index].name == name;
    }
};

using NameIndex = IndexTable<HostNameKeys>;

} // namespace qx::dos
