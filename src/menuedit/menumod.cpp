// MENUMOD: the menu editor's main list (add, delete and rename main-menu entries, open a
// sub-menu or an entry's command list) and the save when it is left after a change.
#include "console/bindings_taken.h"
#include "console/console.h"
#include "console/key_codes.h"
#include "console/registers.h"
#include "console/state_kept.h"
#include "dosfs/dosfs.h"
#include "menuedit/menu_rules.h"
#include "menuedit/menu_save.h"
#include "menuedit/menuedit.h"
#include "menuedit/menumod_internal.h"
#include "shell/menu_text.h"
#include "shell/shell.h"
#include "ui/dialogs.h"

namespace qx {

namespace menuedit {

namespace {

// Alt-X would end the program and lose every unsaved change, Alt-F would nest a second
// editor, and F10 could start a second menu editor over the tables this one is changing:
// they are unbound while the editor runs and put back as they were afterwards.
class UnboundKeys {
public:
    UnboundKeys() : taken_{kAltX, kAltF, kF10} {}

private:
    BindingsTaken taken_;
};

void paintScreen(const ProgramState& s) {
    M_CSROFF();
    CLS(s.NORM_DISP, kShade);
    PRINT(1, 2, UNTRIM(" Menu Modification Process.  Select Menu Item to Modify", 76), s.CLOCK_DISP);
    BOTLINE();
    VREPLICATE(s.MODEIN - 1, 0, "  ", s.MODEIN - 1, s.CLOCK_DISP);
    VREPLICATE(s.MODEIN - 1, 78, "  ", s.MODEIN - 1, s.CLOCK_DISP);
}

// How many main-menu entries are not links to the hot-function table.
int ownEntries(const ProgramState& s) {
    int n = 0;
    for (const std::string_view c : s.MENU1.commands)
        if (!isHotLink(c)) ++n;
    return n;
}

// Each action answers whether it changed the tables.
bool addMainEntry(ProgramState& s) {
    const auto text = enterText("", menuCoding(s));
    if (!text || refused(optionFault(*text, false))) return false;
    if (!M_QUERY("Add " + shownText(*text) + "?", s.NORM_DISP)) return false;
    // The id is reserved even when the entry becomes a program entry.
    const std::string id = nextSubMenuId(s);
    s.TABNAME.push_back(id);
    s.OPTION1().push_back(storedOption(*text));
    s.LINE_CMD1().push_back("]");
    bool program = false;
    if (M_QUERY("Is " + shownText(*text) + " an executable program?", s.NORM_DISP)) {
        STANDARD(s.NORM_DISP);
        ENHANCED(s.CLOCK_DISP);
        program = MEDITIT(s.LINE_CMD1(), s.TABLE1(), s.OPTION1());
        if (!program) {
            s.LINE_CMD1().set(s.LINE_CMD1().size() - 1, "@" + id + "]");
            makePlaceholder(s.SUBMENUS[id]);
        }
    } else {
        s.LINE_CMD1().set(s.LINE_CMD1().size() - 1, "@" + id + "]");
        makePlaceholder(s.SUBMENUS[id]);
        M_DISP2("Selection added to Main Menu", "Sub-Menu Commands should be added next", s.NORM_DISP);
    }
    s.WINSAVED = true;
    return true;
}

bool deleteMainEntry(ProgramState& s) {
    const int k = pickBox("Select Menu Item to Delete", s.OPTION1());
    if (k <= 0 || k > s.TABLE1()) return false;
    const auto at = static_cast<std::size_t>(k - 1);
    const std::string command = s.LINE_CMD1()[at];
    if (isHotLink(command)) {
        M_DISPLAY("Hot Functions Menu can not be deleted", s.NORM_DISP);
        return false;
    }
    // The loader can read no main menu without an entry of its own.
    if (ownEntries(s) <= 1) {
        M_DISPLAY("The last Menu Item can not be deleted", s.NORM_DISP);
        return false;
    }
    if (!M_QUERY("Delete " + shownText(ALLTRIM(s.OPTION1()[at])) + "?", s.NORM_DISP)) return false;
    // A table stays while another entry still links to it; its id stays reserved.
    if (linksTo(s, linkedTable(s, command)) == 1) s.SUBMENUS.erase(linkId(command));
    s.OPTION1().erase(at);
    s.LINE_CMD1().erase(at);
    M_DISPLAY("Item Deleted", s.NORM_DISP);
    s.WINSAVED = true;
    return true;
}

bool modifyMainText(ProgramState& s) {
    const int k = pickBox("Select Menu Text to Change", s.OPTION1());
    if (k <= 0 || k > s.TABLE1()) return false;
    const auto at = static_cast<std::size_t>(k - 1);
    if (isHotLink(s.LINE_CMD1()[at])) {
        M_DISPLAY("Hot Function Text can not be changed", s.NORM_DISP);
        return false;
    }
    const std::string old = s.OPTION1()[at];
    const auto text = enterText(old.substr(std::min(old.find_first_not_of(' '), old.size())), textCoding(s, old));
    if (!text || storedOption(*text) == old) return false;
    if (refused(optionFault(*text, false)) || refused(lineFault("1", *text, s.LINE_CMD1()[at]))) return false;
    s.OPTION1().set(at, storedOption(*text));
    s.WINSAVED = true;
    return true;
}

void leave(ProgramState& s, bool saved) {
    if (saved) {
        ++s.menusChanged; // a list shown before this run is out of date
        SAVEMENU();
    }
}

} // namespace

} // namespace menuedit

void MENUMOD() {
    using namespace menuedit;
    ProgramState& s = program();
    TIMEOUT(0, "", 0);
    const RegistersKept registers{{kCloseOnOutsideClick, 1}, {kRestoreUnder, 1}};
    const ColoursKept colours;
    const TitleKept title;
    UnboundKeys unbound;
    bool SAVED = false; // some action of this run changed the tables
    const HelpNumberKept help{8};

    paintScreen(s);
    M_TITLE("Main Menu");
    for (;;) {
        const std::vector<std::string> list = withActions(s.OPTION1());
        const int Z = s.TABLE1();
        STANDARD(s.WIN1STAN);
        ENHANCED(s.WIN1EHAN);
        const int choice = editorChoice(list);
        if (choice <= 0) {
            if (M_QUERY("Return to Quillox?", s.NORM_DISP)) {
                M_WAIT(0);
                break;
            }
            continue;
        }
        bool changed = false;
        if (choice == Z + 1) {
            changed = addMainEntry(s);
        } else if (choice == Z + 2) {
            changed = deleteMainEntry(s);
        } else if (choice == Z + 3) {
            changed = modifyMainText(s);
        } else if (choice <= Z && isLink(s.LINE_CMD1()[static_cast<std::size_t>(choice - 1)])) {
            changed = editSubMenu(s, choice);
        } else if (choice <= Z) {
            STANDARD(s.VCOLSTAN);
            ENHANCED(s.VCOLEHAN);
            changed = MEDITIT(s.LINE_CMD1(), choice, s.OPTION1());
        }
        SAVED = SAVED || changed;
    }

    leave(s, SAVED);
    armBlanker();
}

} // namespace qx
