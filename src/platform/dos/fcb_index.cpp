// The table of DOS names in their 11-character form.
#include "platform/dos/fcb_index.h"

namespace qx::dos {

// Maps 11-character names to entry numbers by hashing with linear probing. A search starts at the
// hash masked to the table size, a power of two, and steps on with wraparound to the key or an
// empty slot. Insertion keeps the table at most half full, so an empty slot exists to end the
// search.
void FcbIndex::reserve(std::size_t names) {
    std::size_t size = 16;
    while (size < names * 2 + 2) size *= 2;
    if (size <= slots_.size()) return;
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(size, Slot{});
    mask_ = size - 1;
    for (const Slot& s : old) {
        if (s.index == npos) continue;
        std::size_t at = hash(s.key()) & mask_;
        while (slots_[at].index != npos) at = (at + 1) & mask_;
        slots_[at] = s;
    }
}

// Asking for as many names as there are slots quadruples the table: 16 slots need 34, so 64.
void FcbIndex::grow() { reserve(slots_.empty() ? 8 : slots_.size()); }

std::uint32_t FcbIndex::find(const FcbName& name) const {
    if (slots_.empty()) return npos;
    const Key key = keyOf(name);
    for (std::size_t s = hash(key) & mask_;; s = (s + 1) & mask_) {
        const Slot& slot = slots_[s];
        if (slot.index == npos) return npos;
        if (slot.holds(key)) return slot.index;
    }
}

std::uint32_t FcbIndex::insert(const FcbName& name, std::uint32_t index, std::uint32_t** slot) {
    if ((count_ + 1) * 2 > slots_.size()) grow();
    const Key key = keyOf(name);
    for (std::size_t s = hash(key) & mask_;; s = (s + 1) & mask_) {
        Slot& at = slots_[s];
        if (at.index == npos) {
            at.head = key.head;
            at.tail = key.tail;
            at.index = index;
            ++count_;
            if (slot) *slot = &at.index;
            return index;
        }
        // A duplicate keeps its first index. The pointer handed out holds only until the table
        // next grows.
        if (at.holds(key)) {
            if (slot) *slot = &at.index;
            return at.index;
        }
    }
}

} // namespace qx::dos
