#pragma once
// Entries of a directory listing found by their DOS names in the 11-character form. The names
// are kept in the table itself, so a look touches one place in memory: aliasing a huge
// directory looks up many candidates that are not there.
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/dos/dos_names.h"

namespace qx::dos {

class FcbIndex {
public:
    static constexpr std::uint32_t npos = 0xFFFFFFFFu;

    // Room for this many names without growing.
    void reserve(std::size_t names);
    std::uint32_t find(const FcbName& name) const;
    // The entry filed under `name`: the one found there, else `index`, now filed. `slot`, when
    // given, points to where it is filed, so the caller may file another entry there instead.
    std::uint32_t insert(const FcbName& name, std::uint32_t index, std::uint32_t** slot = nullptr);

private:
    // The name as two numbers: its first eight characters and its last three.
    struct Key {
        std::uint64_t head = 0;
        std::uint32_t tail = 0;
        bool operator==(const Key&) const = default;
    };
    struct Slot {
        std::uint64_t head = 0;
        std::uint32_t tail = 0;
        std::uint32_t index = npos;
        Key key() const { return {head, tail}; }
        bool holds(const Key& k) const { return head == k.head && tail == k.tail; }
    };
    static Key keyOf(const FcbName& name) {
        Key k;
        std::memcpy(&k.head, name.data(), 8);
        k.tail = static_cast<std::uint32_t>(static_cast<unsigned char>(name[8])) |
                 static_cast<std::uint32_t>(static_cast<unsigned char>(name[9])) << 8 |
                 static_cast<std::uint32_t>(static_cast<unsigned char>(name[10])) << 16;
        return k;
    }
    static std::uint64_t hash(const Key& k) {
        std::uint64_t h = (k.head ^ 0x9E3779B97F4A7C15ull) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
        h = (h ^ k.tail) * 0xC4CEB9FE1A85EC53ull;
        return h ^ (h >> 29);
    }
    void grow();

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t count_ = 0;
};

} // namespace qx::dos
