#pragma once
// A table of entry numbers filed by key, with open addressing in one flat array (no allocation
// per entry). What a slot keeps of its key is the Traits' choice: the whole key where it is
// small (DOS names in their 11-character form), else a hash, the key itself staying with the
// entries. The table only ever answers with numbers, never with places inside itself.
//
// Traits: Key; Slot (default-constructed empty, with a member `index` of npos);
//   static std::uint64_t hash(const Key&);
//   static Slot slot(const Key&, std::uint64_t hash, std::uint32_t index);
//   static std::uint64_t hashOf(const Slot&);                       // for growing
//   bool holds(const Slot&, const Key&, std::uint64_t hash) const;  // may look at the entries
#include <cstdint>
#include <vector>

namespace qx::dos {

inline constexpr std::uint32_t kNoEntry = 0xFFFFFFFFu;

template <class Traits>
class IndexTable {
public:
    using Key = typename Traits::Key;
    using Slot = typename Traits::Slot;
    static constexpr std::uint32_t npos = kNoEntry;

    // Room for this many keys without growing.
    void reserve(std::size_t keys) {
        std::size_t size = 16;
        while (size < keys * 2 + 2) size *= 2;
        if (size <= slots_.size()) return;
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(size, Slot{});
        mask_ = size - 1;
        for (const Slot& s : old) {
            if (s.index == npos) continue;
            std::size_t at = Traits::hashOf(s) & mask_;
            while (slots_[at].index != npos) at = (at + 1) & mask_;
            slots_[at] = s;
        }
    }

    std::uint32_t find(const Key& key, const Traits& traits = {}) const {
        if (slots_.empty()) return npos;
        const std::uint64_t h = Traits::hash(key);
        for (std::size_t s = h & mask_;; s = (s + 1) & mask_) {
            const Slot& slot = slots_[s];
            if (slot.index == npos) return npos;
            if (traits.holds(slot, key, h)) return slot.index;
        }
    }

    // The entry filed under `key`: the one found there, else `index`, now filed.
    std::uint32_t insert(const Key& key, std::uint32_t index, const Traits& traits = {}) {
        return *place(key, index, traits);
    }

    // Files `index` under `key`, in place of the entry filed there before (if any); returns
    // that entry, or npos.
    std::uint32_t replace(const Key& key, std::uint32_t index, const Traits& traits = {}) {
        std::uint32_t* at = place(key, index, traits);
        const std::uint32_t before = *at;
        *at = index;
        return before == index ? npos : before;
    }

private:
    std::uint32_t* place(const Key& key, std::uint32_t index, const Traits& traits) {
        if ((count_ + 1) * 2 > slots_.size()) reserve(slots_.empty() ? 8 : slots_.size());
        const std::uint64_t h = Traits::hash(key);
        for (std::size_t s = h & mask_;; s = (s + 1) & mask_) {
            Slot& at = slots_[s];
            if (at.index == npos) {
                at = Traits::slot(key, h, index);
                ++count_;
                return &at.index;
            }
            if (traits.holds(at, key, h)) return &at.index;
        }
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t count_ = 0;
};

} // namespace qx::dos
