// Two states compared menu by menu, as a save must give back what it was given.
#include <algorithm>
#include <tuple>

#include "dosfs/dosfs.h"
#include "menuedit/menu_rules.h"
#include "menuedit/menu_save.h"

namespace qx::menuedit {

namespace {

// Texts as the file keeps them, and whether the command is a built-in hot function.
using Entry = std::tuple<std::string, std::string, bool>;

Entry entryOf(const std::string& option, const std::string& command) {
    return {ALLTRIM(option), ALLTRIM(command), !command.empty() && command[0] == '^'};
}

// A main-menu entry as a user meets it: its texts, whether it opens a table, and that table.
struct Shown {
    Entry texts;
    bool link = false;
    std::vector<Entry> opens;
    friend bool operator==(const Shown&, const Shown&) = default;
    friend auto operator<=>(const Shown&, const Shown&) = default;
};

std::vector<Entry> entriesOf(const MenuTable& t) {
    std::vector<Entry> out;
    for (int i = 0; i < t.count(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        out.push_back(entryOf(t.options[at], t.commands[at]));
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<Shown> menusOf(ProgramState& s) {
    std::vector<Shown> out;
    for (int i = 0; i < s.TABLE1(); ++i) {
        const std::string& command = s.LINE_CMD1()[static_cast<std::size_t>(i)];
        Shown e{entryOf(s.OPTION1()[static_cast<std::size_t>(i)], command), isLink(command), {}};
        if (const MenuTable* t = linkedTable(s, command)) e.opens = entriesOf(*t);
        out.push_back(std::move(e));
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

bool sameMenus(ProgramState& a, ProgramState& b) { return menusOf(a) == menusOf(b); }

} // namespace qx::menuedit
