#pragma once
// A whole run of the shell with the menu editor in it. Until the hot-function menu exists,
// F10 (the HOTPROC row of the hot-key table) runs MENUMOD straight away, as choosing
// "  Edit Menu Selections  " there would.
#include <sys/stat.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "../shell/shell_rig.h"
#include "shell/hot_keys.h"
#include "menuedit/menuedit.h"
#include "platform/expr_calls.h"

namespace qx::testing {

struct MenuEditRig : ShellRig {
    // Runs the program to its end with the menu editor's procedures defined; prepare sees
    // the booted DOS first (for fault injection).
    void runEditor(const std::function<void(Dos&)>& prepare = {}) {
        DosConfig config;
        config.home = home.dir().string();
        config.startDirectory = home.dir().string();
        DosScope dos(m, config);
        ConsoleScope console(m);
        MenuEditProcedures procedures;
        ExprCalls& calls = m.expressions();
        calls.define("HOTPROC", [] {
            program().WINSAVED = false;
            RUNPROC("MENUMOD");
            return 0;
        });
        if (prepare) prepare(dos.dos());
        // A script that runs out must fail the test, not leave the program waiting for ever.
        term.then([] { throw std::runtime_error("the program waits for more than the script gives"); });
        SHELLB();
        calls.undefine("HOTPROC");
    }
    // The keys that leave the editor ("Return to Quillox?" yes) and then the program; the main
    // menu shows the edited tables at once.
    MenuEditRig& leaveEditorAndQuit() {
        term.key("Esc").key("Enter");
        return quit();
    }
    // Esc on the main menu, then yes to the exit question.
    MenuEditRig& quit() {
        term.key("Esc").key("Enter");
        return *this;
    }
};

// The editor's lists end with Add, Delete and Modify: Ctrl-End reaches the last.
inline void chooseAdd(ShellRig& r) { r.term.key("Ctrl-End").key("Up").key("Up").key("Enter"); }
inline void chooseDelete(ShellRig& r) { r.term.key("Ctrl-End").key("Up").key("Enter"); }
inline void chooseModify(ShellRig& r) { r.term.key("Ctrl-End").key("Enter"); }

// The lines of a menu file as the tests write them, each ended by CR LF.
inline std::string fileOf(std::initializer_list<std::string> lines) {
    std::string bytes;
    for (const std::string& l : lines) bytes += l + "\r\n";
    return bytes;
}

} // namespace qx::testing
