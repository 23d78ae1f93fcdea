#pragma once
// The command-list and file editors called directly: a headless PC with DOS over a temporary
// directory, the console and a program state.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../shell/shell_rig.h"
#include "console/console.h"
#include "menuedit/menuedit.h"
#include "platform/dos/dos.h"
#include "shell/program_state.h"

namespace qx::testing {

struct EditorRig {
    explicit EditorRig(MachineSettings s = {}) : settings(std::move(s)) {
        SETINSMODE(true);
        M_DATA(10, 23);
    }
    TempTree home;
    host::FakeClock clock{2001, 3, 20, 9, 0, 0};
    host::HeadlessTerminal term{clock};
    MachineSettings settings;
    Machine m{term, clock, settings};
    DosScope dos{m, config()};
    ConsoleScope console{m};
    ProgramStateScope state;

    ~EditorRig() { EXPECT_TRUE(term.scriptDone()) << "steps of the script were never reached"; }

    DosConfig config() const {
        DosConfig c;
        c.home = home.dir().string();
        c.startDirectory = home.dir().string();
        return c;
    }
    std::string path(const std::string& name) const { return (home.dir() / name).string(); }
    void put(const std::string& name, const std::string& bytes) const {
        std::ofstream(home.dir() / name, std::ios::binary) << bytes;
    }
    std::string get(const std::string& name) const {
        std::ifstream in(home.dir() / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The DOS path of a file of the directory (which may be a symbolic link).
    std::string dosPath(const std::string& name) {
        const auto p = dos.dos().dosPathOf(path(name));
        EXPECT_TRUE(p.has_value()) << name;
        return p.value_or("");
    }
    bool screenHas(const std::string& what) const {
        for (int r = 0; r < 25; ++r) {
            std::string row;
            for (int c = 0; c < 80; ++c) row += static_cast<char>(m.rb(0xB8000 + (r * 80 + c) * 2));
            if (row.find(what) != std::string::npos) return true;
        }
        return false;
    }
    EditorRig& expectOnScreen(const std::string& what) {
        term.then([this, what] { EXPECT_TRUE(screenHas(what)) << "missing \"" << what << "\""; });
        return *this;
    }
};

} // namespace qx::testing
