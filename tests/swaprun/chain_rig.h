#pragma once
// A bare machine with a hand-made memory chain: the shell's block at a PSP, then the blocks a
// test lays down, for the parts of the engine that work on memory bytes alone.
#include <cstdint>
#include <ostream>
#include <vector>

#include "machine_rig.h"
#include "swaprun/resident.h"
#include "swaprun/swaprun.h"

namespace qx {
// A result shown by its number, as the engine's callers see it.
inline void PrintTo(SwapResult r, std::ostream* out) { *out << resultCode(r); }
} // namespace qx

namespace qx::testing {

struct ChainRig : MachineRig {
    ChainRig() : MachineRig({}, true, 25, 80, host::FakeClock{2001, 3, 20, 14, 5, 33}) {}
    static constexpr std::uint16_t kPsp = 0x1000;
    swaprun::Resident r{m, kPsp + 0x10};

    void mcb(std::uint16_t seg, char sig, std::uint16_t owner, std::uint16_t size) {
        m.wb(linear(seg, 0), static_cast<std::uint8_t>(sig));
        m.ww(linear(seg, 1), owner);
        m.ww(linear(seg, 3), size);
    }
    // The shell's block of `size` paragraphs, then blocks of the given sizes (owner 0 for a
    // free block) up to a last one; returns the control block segments.
    std::vector<std::uint16_t> chain(std::uint16_t shellSize, const std::vector<std::pair<std::uint16_t, std::uint16_t>>& rest) {
        std::vector<std::uint16_t> segs;
        std::uint16_t seg = kPsp - 1;
        mcb(seg, rest.empty() ? 'Z' : 'M', kPsp, shellSize);
        segs.push_back(seg);
        seg = static_cast<std::uint16_t>(seg + 1 + shellSize);
        for (std::size_t i = 0; i < rest.size(); ++i) {
            mcb(seg, i + 1 == rest.size() ? 'Z' : 'M', rest[i].first, rest[i].second);
            segs.push_back(seg);
            seg = static_cast<std::uint16_t>(seg + 1 + rest[i].second);
        }
        return segs;
    }
};

} // namespace qx::testing
