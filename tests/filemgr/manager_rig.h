#pragma once
// The whole program with the file manager, headless: the shell, the hot functions, the menu
// editor and the file manager as quillox-menu has them, over drive C (the home directory,
// C:\) and drive D (another temporary directory). The terminal's size and the machine's
// adapter can be chosen, and the screen is read in the geometry in use.
#include <gtest/gtest.h>

#include <string>

#include "filemgr/filemgr.h"
#include "hotfuncs/hotfuncs.h"
#include "menuedit/menuedit.h"
#include "shell_rig.h"

namespace qx::testing {

struct ManagerRig : ShellRig {
    TempHome other;
    std::string moreDrives; // further entries of the drive map, ",E=/some/dir..."

    explicit ManagerRig(int rows = 25, int cols = 80, MachineSettings settings = {}, bool mouse = true)
        : ShellRig(std::move(settings), mouse, rows, cols) {
        put("Quillox.dat", "#1]Alpha]alpha]\r\n");
        mode(1);
    }
    // The file manager's mode in the parameter file (its last column).
    void mode(int vmodein) const {
        std::string line = kColourLine;
        line.back() = static_cast<char>('0' + vmodein);
        put("Quillox.prm", line + "\r\n");
    }
    int savedMode() const {
        const std::string prm = get("Quillox.prm");
        return prm.size() > 2 ? prm[prm.size() - 3] - '0' : -1;
    }

    // ---- files (host paths relative to drive C or D)
    void put(const std::string& name, const std::string& bytes, bool onD = false) const {
        const fs::path p = (onD ? other.dir() : home.dir()) / name;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    std::string get(const std::string& name, bool onD = false) const {
        std::ifstream in((onD ? other.dir() : home.dir()) / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool has(const std::string& name, bool onD = false) const { return fs::exists((onD ? other.dir() : home.dir()) / name); }

    // The file manager's status line, on the last row.
    std::string status() const { return row(rows() - 1); }
    ManagerRig& expectOnScreen(const std::string& what) {
        ShellRig::expectOnScreen(what);
        return *this;
    }
    ManagerRig& expectNotOnScreen(const std::string& what) {
        ShellRig::expectNotOnScreen(what);
        return *this;
    }

    // Runs the program to its end, drive C the home and D the other directory; the script must
    // take it there. prepare sees the booted DOS.
    int run(const std::function<void(Dos&)>& prepare = {}) {
        drives = "C=" + home.dir().string() + ",D=" + other.dir().string() + moreDrives;
        return runWith<MenuEditProcedures, HotFunctions, FileManagerProcedures>(prepare);
    }
    ManagerRig& key(const char* name) {
        term.key(name);
        return *this;
    }
    ManagerRig& type(const std::string& text) {
        term.type(text);
        return *this;
    }
    ManagerRig& then(std::function<void()> check) {
        term.then(std::move(check));
        return *this;
    }
    // Picks item n (from 1) of the file manager's bar.
    ManagerRig& bar(int n) {
        term.key("Home");
        for (int i = 1; i < n; ++i) term.key("Right");
        term.key("Enter");
        return *this;
    }
    // Picks row n (from 1) of the pick list that is open.
    ManagerRig& pick(int n) {
        term.key("Ctrl-Home");
        for (int i = 1; i < n; ++i) term.key("Down");
        term.key("Enter");
        return *this;
    }
    // Ends the run from the main menu: Alpha is chosen, so thetemp.bat holds its command.
    void chooseAlpha() { term.key("Enter"); }
};

} // namespace qx::testing
