// The hot()-key table: up to 33 key codes bound to procedures that the key poll runs when it
// reads their key, with what the poll tells them about the interrupted wait.
#include <algorithm>
#include <array>
#include <string>

#include "console/console.h"
#include "console/console_state.h"
#include "console/keyboard_internal.h"

namespace qx {

namespace {

using kbd::Binding;

kbd::HotKeys& hot() { return consoleState().hotKeys; }

Binding* find(int code) {
    auto it = std::find_if(hot().table.begin(), hot().table.end(), [code](const Binding& b) { return b.proc && b.code == code; });
    return it == hot().table.end() ? nullptr : &*it;
}

} // namespace

namespace kbd {

HotKeyProc boundProc(int code) {
    const Binding* b = find(code);
    return b ? b->proc : HotKeyProc{};
}

void runHotKey(const HotKeyProc& proc) {
    // The cursor of the active page is put back where the procedure found it.
    const int row = CSRROW(), col = CSRCOL();
    const std::string name = hot().procName, field = hot().field;
    proc(name, hot().line, field);
    CSRPUT(row, col);
}

} // namespace kbd

HotKeyProc SETKEY(int code, HotKeyProc proc) {
    Binding* b = find(code);
    HotKeyProc previous = b ? b->proc : HotKeyProc{};
    if (!proc) {
        if (b) *b = Binding{};
        return previous;
    }
    if (!b) {
        auto it = std::find_if(hot().table.begin(), hot().table.end(), [](const Binding& e) { return !e.proc; });
        if (it == hot().table.end()) return previous; // the table is full: nothing is bound
        b = &*it;
    }
    b->code = code;
    b->proc = std::move(proc);
    return previous;
}

HotKeyProc GETKEY(int code) { return kbd::boundProc(code); }

void SETPROCINFO(std::string_view proc, int line, std::string_view var) {
    hot().procName = std::string(proc);
    hot().line = line;
    hot().field = std::string(var);
}

} // namespace qx
