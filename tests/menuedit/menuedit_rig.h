#pragma once
// A whole run of the shell with the menu editor in it: F10 (the HOTPROC row of the hot-key
// table) runs MENUMOD straight away, as choosing "  Edit Menu Selections  " in the
// hot-function menu would.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "../shell/shell_rig.h"
#include "shell/hot_keys.h"
#include "menuedit/menuedit.h"
#include "platform/expr_calls.h"

namespace qx::testing {

// F10's procedure, HOTPROC, standing for the hot-function menu with its editor entry chosen.
class HotProcRunsTheEditor {
public:
    HotProcRunsTheEditor() {
        machine().expressions().define("HOTPROC", [] {
            program().WINSAVED = false;
            RUNPROC("MENUMOD");
            return 0;
        });
    }
    ~HotProcRunsTheEditor() { machine().expressions().undefine("HOTPROC"); }
    HotProcRunsTheEditor(const HotProcRunsTheEditor&) = delete;
    HotProcRunsTheEditor& operator=(const HotProcRunsTheEditor&) = delete;
};

struct MenuEditRig : ShellRig {
    // Runs the program to its end with the menu editor's procedures defined; prepare sees
    // the booted DOS first (for fault injection).
    void runEditor(const std::function<void(Dos&)>& prepare = {}) {
        runWith<MenuEditProcedures, HotProcRunsTheEditor>(prepare);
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
