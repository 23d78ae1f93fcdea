#pragma once
// A whole run of the shell, headless: a temporary home directory, the fake clock, a machine
// with DOS and the console, a script of what the user does, and readers for the screen and the
// files the run leaves behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "console/console.h"
#include "platform/dos/dos.h"
#include "platform/host/headless_terminal.h"
#include "platform/host/pc_keys.h"
#include "platform/machine.h"
#include "shell/shell.h"
#include "screen_text.h"
#include "temp_tree.h"

namespace qx::testing {

namespace fs = std::filesystem;

// The name the rigs built on this one give the home directory's fixture.
using TempHome = TempTree;

inline const char* const kColourLine = " 422 524 79 31241 30 31 78176252 719 311881";

struct ShellRig : ScreenText<ShellRig> {
    TempTree home;
    host::FakeClock clock{2001, 3, 20, 9, 0, 0};
    host::HeadlessTerminal term{clock};
    Machine m{term, clock};
    std::string drives; // QUILLOX_DRIVES for the run; empty: C: is the host root


    // ---- files in the home directory (bytes as they are on disk)
    void put(const std::string& name, const std::string& bytes) const {
        std::ofstream(home.dir() / name, std::ios::binary) << bytes;
    }
    std::string get(const std::string& name) const {
        std::ifstream in(home.dir() / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool has(const std::string& name) const { return fs::exists(home.dir() / name); }
    // A menu file from lines, each ended by CR LF, and the default parameter file.
    void menu(std::initializer_list<std::string> lines, bool withParams = true) const {
        std::string bytes;
        for (const std::string& l : lines) bytes += l + "\r\n";
        put("Quillox.dat", bytes);
        if (withParams) put("Quillox.prm", std::string(kColourLine) + "\r\n");
    }

    // ---- the run
    // Runs the program to its end and returns its exit status; the script must take it there.
    // prepare sees the booted DOS first (for fault injection).
    int run(const std::function<void(Dos&)>& prepare = {}) {
        DosConfig config;
        if (!drives.empty()) config.drives = dos::DriveMap::parse(drives);
        config.home = home.dir().string();
        config.startDirectory = home.dir().string();
        DosScope dos(m, config);
        ConsoleScope console(m);
        if (prepare) prepare(dos.dos());
        return SHELLB();
    }
    // A check run at the next wait: the text must be on the screen then.
    ShellRig& expectOnScreen(const std::string& what) {
        term.then([this, what] { EXPECT_TRUE(screenHas(what)) << "missing \"" << what << "\" on\n" << screen(); });
        return *this;
    }
};

} // namespace qx::testing
