// The flat name table's hashing and growth.
#include "platform/dos/name_index.h"

#include <cstring>

namespace qx::dos {

std::uint32_t NameIndex::hash(std::string_view name) {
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
    for (std::size_t k = 0; i < name.size(); ++i, k += 8) tail |= std::uint64_t(static_cast<unsigned char>(name[i])) << k;
    h = (h ^ tail) * 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 29;
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

void NameIndex::reserve(std::size_t names) {
    std::size_t size = 16;
    while (size < names * 2 + 2) size *= 2;
    if (size <= slots_.size()) return;
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(size, Slot{});
    mask_ = size - 1;
    for (const Slot& s : old) {
        if (s.index == npos) continue;
        std::size_t at = s.hash & mask_;
        while (slots_[at].index != npos) at = (at + 1) & mask_;
        slots_[at] = s;
    }
}

void NameIndex::grow() { reserve(slots_.empty() ? 8 : slots_.size()); }

} // namespace qx::dos
