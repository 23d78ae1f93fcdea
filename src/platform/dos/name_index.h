#pragma once
// Entries of a directory listing found by a name of theirs, in one flat table of numbers (no
// allocation per entry). The names themselves stay in the listing: `nameOf(i)` gives entry i's.
#include <cstdint>
#include <string_view>
#include <vector>

namespace qx::dos {

class NameIndex {
public:
    static constexpr std::uint32_t npos = 0xFFFFFFFFu;

    // Room for this many names without growing.
    void reserve(std::size_t names);

    template <class NameOf>
    std::uint32_t find(std::string_view name, const NameOf& nameOf) const {
        if (slots_.empty()) return npos;
        const std::uint32_t h = hash(name);
        for (std::size_t s = h & mask_;; s = (s + 1) & mask_) {
            const Slot& slot = slots_[s];
            if (slot.index == npos) return npos;
            if (slot.hash == h && nameOf(slot.index) == name) return slot.index;
        }
    }

    // The entry filed under `name`: the one found there, else `index`, now filed. `slot`, when
    // given, points to where it is filed, so the caller may file another entry there instead.
    template <class NameOf>
    std::uint32_t insert(std::string_view name, std::uint32_t index, const NameOf& nameOf, std::uint32_t** slot = nullptr) {
        if ((count_ + 1) * 2 > slots_.size()) grow();
        const std::uint32_t h = hash(name);
        for (std::size_t s = h & mask_;; s = (s + 1) & mask_) {
            Slot& at = slots_[s];
            if (at.index == npos) {
                at = Slot{h, index};
                ++count_;
                if (slot) *slot = &at.index;
                return index;
            }
            if (at.hash == h && nameOf(at.index) == name) {
                if (slot) *slot = &at.index;
                return at.index;
            }
        }
    }

    static std::uint32_t hash(std::string_view name);

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t index = npos;
    };
    void grow();

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t count_ = 0;
};

} // namespace qx::dos
