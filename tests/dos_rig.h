#pragma once
// A booted DOS on the machine rig, over a fresh temporary tree: drives C, D and A (a
// diskette) map to its directories c, d and a; the program's home is c\HOME.
#include <functional>
#include <optional>
#include <string>

#include "machine_rig.h"
#include "platform/dos/dos.h"
#include "temp_tree.h"

namespace qx::testing {

struct DosRig : MachineRig {
    TempTree tree;
    std::optional<DosScope> scope;

    explicit DosRig(bool boot = true, MachineSettings settings = {}) : MachineRig(std::move(settings)) {
        makeDrives();
        if (boot) start();
    }
    // Booted with the configuration changed as `configure` says.
    DosRig(MachineSettings settings, const std::function<void(DosConfig&)>& configure)
        : MachineRig(std::move(settings)) {
        makeDrives();
        DosConfig c = config();
        configure(c);
        start(std::move(c));
    }
    void makeDrives() const {
        tree.mkdir("c/HOME");
        tree.mkdir("d");
        tree.mkdir("a");
    }
    DosConfig config() const {
        DosConfig c;
        c.drives = dos::DriveMap::parse("C=" + tree.path("c") + ",D=" + tree.path("d") + ",A=" + tree.path("a"));
        c.home = tree.path("c/HOME");
        c.startDirectory = tree.path("c");
        c.comspec = "/bin/sh";
        return c;
    }
    void start() { start(config()); }
    void start(DosConfig c) {
        scope.reset();
        scope.emplace(m, std::move(c));
    }
    Dos& dos() { return scope->dos(); }
};

} // namespace qx::testing
