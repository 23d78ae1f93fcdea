#pragma once
// A whole run of the program, headless, on the machine rig: a temporary home directory, DOS
// and the console booted for the run, a script of what the user does, and readers for the
// screen and the files the run leaves behind. The folders above the shell give their
// procedures to runWith, as quillox-menu has them (HotRig, MenuEditRig, ManagerRig).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>

#include "console/console.h"
#include "machine_rig.h"
#include "platform/dos/dos.h"
#include "shell/shell.h"
#include "temp_tree.h"

namespace qx::testing {

namespace fs = std::filesystem;

// The name the rigs built on this one give the home directory's fixture.
using TempHome = TempTree;

inline const char* const kColourLine = " 422 524 79 31241 30 31 78176252 719 311881";

struct ShellRig : MachineRig {
    explicit ShellRig(MachineSettings settings = {}, bool mouse = true, int rows = 25, int cols = 80)
        : MachineRig(std::move(settings), mouse, rows, cols) {}
    TempHome home;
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
    DosConfig config() const {
        DosConfig c;
        if (!drives.empty()) c.drives = dos::DriveMap::parse(drives);
        c.home = home.dir().string();
        c.startDirectory = home.dir().string();
        return c;
    }
    // Runs the program to its end and returns its exit status; the script must take it there.
    // The procedures are made once DOS and the console are up; prepare then sees the booted DOS
    // (for fault injection).
    template <class... Procedures>
    int runWith(const std::function<void(Dos&)>& prepare = {}) {
        DosScope dos(m, config());
        ConsoleScope console(m);
        [[maybe_unused]] const std::tuple<Procedures...> procedures;
        if (prepare) prepare(dos.dos());
        return SHELLB();
    }
    // The shell alone.
    int run(const std::function<void(Dos&)>& prepare = {}) { return runWith<>(prepare); }
};

} // namespace qx::testing
