// The text entry box and the pick box of the menu editor, and its lists.
#include "console/console.h"
#include "dosfs/dosfs.h"
#include "menuedit/menumod_internal.h"
#include "shell/menu_text.h"
#include "shell/shell.h"
#include "ui/dialogs.h"
#include "ui/input_field.h"
#include "ui/pick_list.h"

namespace qx::menuedit {

namespace {
constexpr int kFieldWidth = 43;
} // namespace

std::vector<std::string> withActions(const TextColumn& options) {
    std::vector<std::string> list = options.lines();
    list.insert(list.end(), {kAddItem, kDeleteItem, kModifyText});
    return list;
}

int editorChoice(const std::vector<std::string>& list) {
    ProgramState& s = program();
    const std::vector<std::string> shown = shownTexts(list);
    WINSET(shown, s.TOPR, s.TOPC, s.BOTR2, s.BOTC2);
    // The main window's corner, never moved by these lists.
    const int choice = MAXCHOICE(PickCorners{s.TOPR, s.TOPC, s.BOTR2, s.BOTC2}, shown);
    M_CSROFF();
    return choice;
}

std::optional<std::string> enterText(std::string_view start, usertext::Coding coding) {
    const ProgramState& s = program();
    const int mid = s.MODEIN / 2;
    const std::string under = SAVESCREEN(mid - 1, 7, mid + 2, 72);
    ZRBOX(mid - 1, 7, mid + 1, 71, s.NORM_DISP, 3, 8, 0, "", "");
    PRINT(mid, 9, "Enter Menu Text:", s.NORM_DISP);
    const std::string given = fieldText(start, kFieldWidth, coding);
    CSRON();
    FieldOptions options;
    options.coding = coding;
    const std::string typed = GETFIELD(mid, 26, kFieldWidth, given, options);
    CSROFF();
    RESTSCREEN(mid - 1, 7, mid + 2, 72, under);
    // An unchanged field is no change: a longer text is never cut by pressing Enter.
    if (LASTKEY() == 27 || typed == given || ALLTRIM(typed).empty()) return std::nullopt;
    return ALLTRIM(typed);
}

int pickBox(std::string_view prompt, const TextColumn& options) {
    const ProgramState& s = program();
    const std::string under = SAVESCREEN(0, 0, 3, 30);
    ZRBOX(0, 0, 2, 29, s.CLOCK_DISP, 3, 8, 0, "", "");
    PRINT(1, 2, prompt, s.CLOCK_DISP);
    const int choice = editorChoice(options.lines());
    RESTSCREEN(0, 0, 3, 30, under);
    return choice;
}

bool refused(const std::string& fault) {
    if (fault.empty()) return false;
    M_DISPLAY(fault, program().NORM_DISP);
    return true;
}

} // namespace qx::menuedit
