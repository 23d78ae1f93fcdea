#include "menuedit/menu_rules.h"

#include <algorithm>

#include "dosfs/dosfs.h"
#include "shell/menu_loader.h"

namespace qx::menuedit {

namespace {

// The line reader hands over at most this many bytes of a line.
constexpr std::size_t kLongestLine = 511;

// The numeric value of an id made of digits only; 0 for any other id. Large values saturate,
// so that a huge id never wraps round to a small one.
unsigned long long idNumber(std::string_view id) {
    if (id.empty() || !std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; })) return 0;
    constexpr unsigned long long kCap = 1'000'000'000'000'000ULL;
    unsigned long long n = 0;
    for (const char c : id) n = std::min(kCap, n * 10 + static_cast<unsigned>(c - '0'));
    return n;
}

} // namespace

bool isHotLink(std::string_view command) {
    return command.size() >= 3 && command[0] == '@' && (command[1] == 'h' || command[1] == 'H') && command[2] == ']';
}

bool isLink(std::string_view command) { return !command.empty() && command[0] == '@'; }

std::string linkId(std::string_view command) {
    if (!isLink(command)) return {};
    const std::size_t close = command.find(']', 1);
    return std::string(command.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
}

MenuTable* linkedTable(ProgramState& s, std::string_view command) {
    if (!isLink(command)) return nullptr;
    MenuTable* t = s.menuTable(linkId(command));
    return t == &s.MENU1 ? nullptr : t;
}

int linksTo(ProgramState& s, const MenuTable* table) {
    if (!table) return 0;
    int n = 0;
    for (const std::string_view c : s.LINE_CMD1())
        if (linkedTable(s, c) == table) ++n;
    return n;
}

bool isBuiltInHot(std::string_view option, std::string_view command) {
    for (const BuiltInHot& b : kBuiltInHots)
        if (option == b.option && command == b.command) return true;
    return false;
}

bool isEmptySubMenu(const MenuTable* table) {
    return !table || table->count() == 0 || (table->count() == 1 && ALLTRIM(table->options[0]) == "NULL");
}

void makePlaceholder(MenuTable& table) {
    table.options.assign(1, "NULL");
    table.commands.assign(1, " ");
}

std::string nextSubMenuId(const ProgramState& s) {
    unsigned long long largest = 1;
    for (const std::string& id : s.TABNAME) largest = std::max(largest, idNumber(id));
    for (const std::string_view c : s.MENU1.commands)
        if (isLink(c)) largest = std::max(largest, idNumber(linkId(c)));
    return std::to_string(largest + 1);
}

std::string storedOption(std::string_view typed) { return "  " + ALLTRIM(typed) + "  "; }

std::string optionFault(std::string_view typed, bool subMenu) {
    const std::string text = ALLTRIM(typed);
    if (text.find(']') != std::string::npos || (!text.empty() && text[0] == '#'))
        return "Menu Text can not hold ] or begin with #";
    if (subMenu && text.rfind("NULL", 0) == 0) return "Menu Text can not begin with NULL";
    return {};
}

std::string lineFault(std::string_view tableId, std::string_view option, std::string_view command) {
    const std::string o = ALLTRIM(option), c = ALLTRIM(command);
    const std::size_t length = tableId.size() + 2 + o.size() + 1 + c.size();
    const auto control = [](const std::string& t) { return t.find_first_of(std::string_view("\0\x1A", 2)) != std::string::npos; };
    if (length > kLongestLine || control(o) || control(c)) return "Menu line too long or holds a control character";
    return {};
}

std::string tableIdOf(ProgramState& s, const TextColumn& commands) {
    if (&commands == &s.MENU1.commands) return "1";
    if (&commands == &s.MENUH.commands) return "h";
    for (auto& [id, table] : s.SUBMENUS)
        if (&commands == &table.commands) return id;
    return {};
}

} // namespace qx::menuedit
