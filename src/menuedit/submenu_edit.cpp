// The menu editor's sub-menu list: add, delete and rename the entries of the table a main-menu
// entry links to (the hot-function table included), or open an entry's command list.
#include "console/console.h"
#include "console/state_kept.h"
#include "dosfs/dosfs.h"
#include "menuedit/menu_rules.h"
#include "menuedit/menu_save.h"
#include "menuedit/menuedit.h"
#include "menuedit/menumod_internal.h"
#include "shell/menu_text.h"
#include "shell/shell.h"
#include "ui/dialogs.h"

namespace qx::menuedit {

namespace {

// An entry's name as messages and titles show it.
std::string shownName(const std::string& option) { return shownText(ALLTRIM(option)); }

void subMenuColours(const ProgramState& s) {
    STANDARD(s.WIN2STAN);
    ENHANCED(s.WIN2EHAN);
}

// A link to a table the file does not hold: Add creates it, under the link's id.
MenuTable& createTable(ProgramState& s, const std::string& id) {
    bool listed = false;
    for (const std::string& t : s.TABNAME) listed = listed || t == id;
    if (!listed) s.TABNAME.push_back(id);
    return s.SUBMENUS[id];
}

// Each action answers whether it changed the tables.
bool addEntry(ProgramState& s, const std::string& id, MenuTable* t) {
    if (!t && (id.empty() || id == "1")) return false; // a link that can name no table of its own
    const auto text = enterText("", menuCoding(s));
    if (!text || refused(optionFault(*text, true))) return false;
    if (!M_QUERY("Add " + shownText(*text) + "?", s.NORM_DISP)) return false;
    if (!t) t = &createTable(s, id);
    if (isEmptySubMenu(t)) *t = MenuTable{};
    t->options.push_back(storedOption(*text));
    t->commands.push_back("]");
    STANDARD(s.VCOLSTAN);
    ENHANCED(s.VCOLEHAN);
    if (!MEDITIT(t->commands, t->count(), t->options)) t->commands.set(t->commands.size() - 1, "NULL]");
    sortMenuTable(*t);
    return true;
}

// The loader reads no menu from an empty file: the entry whose line is the file's last one
// stays (a hot entry, when the main menu holds only "Hot Functions").
bool leavesNothingToWrite(ProgramState& s, MenuTable& t, std::size_t at) {
    const MenuTable kept = t;
    t.options.erase(at);
    t.commands.erase(at);
    const bool nothing = menuFileLines(s).empty();
    t = kept;
    return nothing;
}

bool deleteEntry(ProgramState& s, MenuTable& t) {
    subMenuColours(s);
    const int k = pickBox("Select Menu Item to Delete", t.options);
    if (k <= 0 || k > t.count()) return false;
    const auto at = static_cast<std::size_t>(k - 1);
    const std::string option = shownName(t.options[at]);
    if (!t.commands[at].empty() && t.commands[at][0] == '^') {
        M_DISPLAY(option + " can not be deleted", s.NORM_DISP);
        return false;
    }
    if (leavesNothingToWrite(s, t, at)) {
        M_DISPLAY("The last Menu Item can not be deleted", s.NORM_DISP);
        return false;
    }
    if (!M_QUERY("Delete " + option + "?", s.NORM_DISP)) return false;
    t.options.erase(at);
    t.commands.erase(at);
    if (t.count() == 0) makePlaceholder(t);
    M_DISPLAY("Item Deleted", s.NORM_DISP);
    return true;
}

bool modifyText(ProgramState& s, const std::string& id, MenuTable& t) {
    subMenuColours(s);
    const int k = pickBox("Select Menu Text to Change", t.options);
    if (k <= 0 || k > t.count()) return false;
    const auto at = static_cast<std::size_t>(k - 1);
    const std::string old = t.options[at];
    if (!t.commands[at].empty() && t.commands[at][0] == '^') {
        M_DISPLAY(shownName(old) + " can not be changed", s.NORM_DISP);
        return false;
    }
    const auto text = enterText(old.substr(std::min(old.find_first_not_of(' '), old.size())), textCoding(s, old));
    if (!text || storedOption(*text) == old) return false;
    if (refused(optionFault(*text, true)) || refused(lineFault(id, *text, t.commands[at]))) return false;
    t.options.set(at, storedOption(*text));
    return true;
}

} // namespace

bool editSubMenu(ProgramState& s, int entry) {
    const std::string command = s.LINE_CMD1()[static_cast<std::size_t>(entry - 1)];
    const bool hot = isHotLink(command);
    const std::string id = hot ? "h" : linkId(command);
    MenuTable* t = hot ? &s.MENUH : linkedTable(s, command);
    const TitleKept title{shownName(s.OPTION1()[static_cast<std::size_t>(entry - 1)])};
    const int Y = isEmptySubMenu(t) ? 0 : t->count();
    const std::vector<std::string> list = withActions(Y > 0 ? t->options : TextColumn{});
    if (hot) {
        STANDARD(s.HOTSTAN);
        ENHANCED(s.HOTEHAN);
    } else {
        subMenuColours(s);
    }
    const int choice = editorChoice(list);
    if (choice == Y + 1) return addEntry(s, id, t);
    if (choice == Y + 2) {
        if (Y > 0) return deleteEntry(s, *t);
        M_DISPLAY("There are no Menu Selections to Delete");
    } else if (choice == Y + 3) {
        if (Y > 0) return modifyText(s, id, *t);
        M_DISPLAY("There are no Menu Selections to Change");
    } else if (choice >= 1 && choice <= Y) {
        STANDARD(s.VCOLSTAN);
        ENHANCED(s.VCOLEHAN);
        return MEDITIT(t->commands, choice, t->options);
    }
    return false;
}

} // namespace qx::menuedit
