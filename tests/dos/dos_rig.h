#pragma once
// A booted DOS over a fresh temporary tree: drives C, D and A (a diskette) map to its
// directories c, d and a; the program's home is c\HOME.
#include <optional>
#include <string>

#include "platform/dos/dos.h"
#include "platform/host/headless_terminal.h"
#include "platform/machine.h"
#include "temp_tree.h"

namespace qx::testing {

struct DosRig {
    TempTree tree;
    host::FakeClock clock{2001, 3, 20, 9, 0, 0};
    host::HeadlessTerminal term{clock};
    Machine m{term, clock};
    std::optional<DosScope> scope;

    explicit DosRig(bool boot = true) {
        tree.mkdir("c/HOME");
        tree.mkdir("d");
        tree.mkdir("a");
        if (boot) start();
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
