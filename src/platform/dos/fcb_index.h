#pragma once
// Entries of a directory listing found by their DOS names in the 11-character form. The names
// are kept in the table itself, so a look touches one place in memory: aliasing a huge
// directory looks up many candidates that are not there.
#include <cstdint>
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
    struct Slot {
        FcbName name;
        std::uint32_t index = npos;
    };
    static std::uint64_t hash(const FcbName& name);
    void grow();

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t count_ = 0;
};

} // namespace qx::dos
