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
    // Lines as the whole-file reader hands them over: cut at CR or LF; a longer line than the
    // reader takes whole is marked too long.
    std::vector<qx::FileLine> lines(1);
    for (std::size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\r' || c == '\n') {
            lines.emplace_back();
        } else if (lines.back().text.size() < qx::kLongestWholeLine) {
            lines.back().text.push_back(c);
        } else {
            lines.back().tooLong = true;
        }
    }
    qx::ProgramState s;
    const std::vector<qx::FileLine> faulty = qx::buildMenuTables(s, lines);
    check(faulty.size() <= lines.size());
    // Every line too long is reported.
    check(std::count_if(faulty.begin(), faulty.end(), [](const qx::FileLine& f) { return f.tooLong; }) ==
          std::count_if(lines.begin(), lines.end(), [](const qx::FileLine& f) { return f.tooLong; }));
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
