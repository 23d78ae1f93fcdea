#include "shell/menu_text.h"

#include "dosfs/strings.h"

namespace qx {

std::string shownText(std::string_view text) { return usertext::shown(text); }

std::vector<std::string> shownTexts(const std::vector<std::string>& texts) {
    std::vector<std::string> out;
    out.reserve(texts.size());
    for (const std::string& t : texts) out.push_back(shownText(t));
    return out;
}

void sortMenuTable(MenuTable& table) {
    if (table.count() < 2) return;
    std::vector<std::string> keys = shownTexts(table.options);
    MARRYSORT(keys, table.options, table.commands);
}

usertext::Coding menuCoding(const ProgramState& s) {
    usertext::CodingVote vote;
    if (s.menuByteOrderMark) vote.sawByteOrderMark();
    const auto add = [&vote](const MenuTable& t) {
        for (const std::string& o : t.options) vote.add(o);
        for (const std::string& c : t.commands) {
            // Each command line is a field of its own.
            std::string_view rest = usertext::withoutPassword(c);
            for (std::size_t end; (end = rest.find(']')) != std::string_view::npos; rest.remove_prefix(end + 1))
                vote.add(rest.substr(0, end));
            vote.add(rest);
        }
    };
    add(s.MENU1);
    add(s.MENUH);
    for (const auto& [id, table] : s.SUBMENUS) add(table);
    return vote.coding();
}

usertext::Coding textCoding(const ProgramState& s, std::string_view text) {
    return usertext::codingOf(text, menuCoding(s));
}

} // namespace qx
