// Arbitrary menu data files through the menu loader: every table must come out with as many
// commands as options, the main menu must hold "Hot Functions" once and the hot-function
// table its four built-in entries.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "shell/menu_loader.h"
#include "shell/program_state.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

void checkTable(const qx::MenuTable& t) { check(t.options.size() == t.commands.size()); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Lines as the line reader hands them over: cut at CR or LF, at most 512 bytes each.
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\r' || c == '\n' || lines.back().size() == 512) lines.emplace_back();
        if (c != '\r' && c != '\n') lines.back().push_back(c);
    }
    qx::ProgramState s;
    const std::vector<std::string> faulty = qx::buildMenuTables(s, lines);
    check(faulty.size() <= lines.size());
    checkTable(s.MENU1);
    checkTable(s.MENUH);
    for (const auto& [id, t] : s.SUBMENUS) checkTable(t);
    check(std::count(s.OPTION1().begin(), s.OPTION1().end(), "  Hot Functions  ") >= 1);
    check(s.TABLEH() >= 4);
    for (const char* builtIn : {"^D", "^M", "^C", "^F"})
        check(std::find(s.LINE_CMDH().begin(), s.LINE_CMDH().end(), builtIn) != s.LINE_CMDH().end());
    for (const std::string& id : s.TABNAME) check(s.menuTable(id) != nullptr);
    return 0;
}
