#pragma once
// DOS booted over a temporary tree (drives C and A), with a stand-in for the command
// processor that the test scripts, and readers for what the engine must leave as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dos_rig.h"
#include "hex_digits.h"
#include "machine_rig.h"
#include "platform/dos/dos.h"
#include "swaprun/engine.h"
#include "swaprun/resident.h"
#include "swaprun/swaprun.h"

namespace qx::testing {

inline MachineSettings withoutEms() {
    MachineSettings s;
    s.ems = false;
    return s;
}

// 14:05:33.00, the time the memory file's generated name 21000E05 comes from.
inline host::FakeClock swapTime() { return host::FakeClock{2001, 3, 20, 14, 5, 33}; }

struct EngineRig : MachineRig {
    TempTree tree;
    std::optional<DosScope> scope;
    // What the stand-in does while it "runs", and how it ends.
    std::function<void(const host::ChildRequest&)> during;
    host::ChildOutcome outcome{};
    int runs = 0;

    explicit EngineRig(MachineSettings settings = withoutEms(), std::uint16_t version = 5,
                       const std::function<void(DosConfig&)>& configure = {})
        : MachineRig(std::move(settings), true, 25, 80, swapTime()) {
        tree.mkdir("c/HOME");
        tree.mkdir("a");
        tree.write("c/SHELL", "");
        DosConfig c;
        c.drives = dos::DriveMap::parse("C=" + tree.path("c") + ",A=" + tree.path("a"));
        c.home = tree.path("c/HOME");
        c.startDirectory = tree.path("c");
        c.comspec = tree.path("c/SHELL");
        c.version = version;
        if (configure) configure(c);
        scope.emplace(m, c);
        term.child([this](const host::ChildRequest& q) {
            ++runs;
            if (during) during(q);
            return outcome;
        });
    }
    Dos& dos() { return scope->dos(); }
    std::uint16_t psp() { return dos().psp(); }
    swaprun::Resident resident() { return swaprun::residentOf(m); }

    // The files in C:\ that look like memory files.
    std::vector<std::string> memoryFiles(const std::string& dir = "c") const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(tree.path(dir)))
            if (memoryFileName(e.path().filename().string())) out.push_back(e.path().filename().string());
        return out;
    }

    // The shell's block and the control block after it, without the resident part (whose
    // bookkeeping changes); vectors 0-254 and the interrupt controller's mask. Free memory
    // above the shell is the command processor's to use.
    struct Snapshot {
        std::vector<std::uint8_t> below, above, vectors;
        std::uint8_t pic;
        friend bool operator==(const Snapshot&, const Snapshot&) = default;
    };
    std::uint16_t shellParagraphs() { return m.rw(linear(static_cast<std::uint16_t>(psp() - 1), 3)); }
    Snapshot snapshot() {
        const swaprun::Resident r = resident();
        const std::uint8_t* base = m.ptr(0);
        return {{base + linear(static_cast<std::uint16_t>(psp() - 1), 0), base + linear(r.segment(), 0)},
                {base + linear(r.limit(), 0), base + linear(static_cast<std::uint16_t>(psp() + shellParagraphs() + 1), 0)},
                {base, base + 255 * 4},
                m.in(0x21)};
    }

    // Row 0 of the colour text screen.
    std::string row(int r) const {
        std::string s;
        for (int c = 0; c < 80; ++c) s.push_back(static_cast<char>(m.rb(0xB8000 + (r * 80 + c) * 2)));
        return s;
    }
    bool screenHas(const std::string& what) const {
        for (int r = 0; r < 25; ++r)
            if (row(r).find(what) != std::string::npos) return true;
        return false;
    }
};

} // namespace qx::testing
