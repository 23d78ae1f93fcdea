// Arbitrary bytes as Quillox.dat, read by the real whole-file reader and built into the menu
// tables. The reader must give the lines of the text-line model (CR, lone LF and Ctrl-Z end a
// line, NUL is a blank, tabs expanded, lines of more than 511 characters marked too long with
// the piece their first window read, blank lines at the end dropped); the tables must come
// out with as many commands as options, the main menu with "Hot Functions" and the
// hot-function table with its four built-in entries.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dosfs/strings.h"
#include "dosfs/textfile.h"
#include "fuzz_world.h"
#include "shell/menu_loader.h"
#include "shell/program_state.h"

namespace {

using qx::fuzz::check;

void checkTable(const qx::MenuTable& t) { check(t.options.size() == t.commands.size(), "commands beside options"); }

// What the whole-file reader must give for the bytes.
std::vector<qx::FileLine> expectedLines(std::string_view bytes) {
    std::vector<qx::FileLine> out;
    for (const qx::fuzz::ModelLine& m : qx::fuzz::modelLines(bytes)) {
        qx::FileLine l;
        l.tooLong = m.text.size() > qx::kLongestWholeLine;
        // A line too long holds what its first window read: the window counts the dropped LF.
        const std::size_t firstWindow = qx::kLongestWholeLine + 1 - (m.droppedLf ? 1 : 0);
        l.text = qx::TABEXPAND(l.tooLong ? m.text.substr(0, firstWindow) : m.text, 8);
        out.push_back(std::move(l));
    }
    while (!out.empty() && !out.back().tooLong && qx::ALLTRIM(out.back().text).empty()) out.pop_back();
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static qx::fuzz::World world;
    static const auto dos = world.boot();
    if (size > 64 * 1024) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    world.scratch.write("Quillox.dat", bytes);

    std::vector<qx::FileLine> lines;
    const bool read = qx::AFILEREAD("C:\\QUILLOX.DAT", lines, true);
    const std::vector<qx::FileLine> expected = expectedLines(bytes);
    check(read == !expected.empty(), "whether the file holds a line");
    if (!read) return 0;
    check(lines.size() == expected.size(), "the number of lines");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        check(lines[i].tooLong == expected[i].tooLong, "a line too long");
        check(lines[i].text == expected[i].text, "a line's text");
    }

    qx::ProgramState s;
    const std::vector<qx::FileLine> faulty = qx::buildMenuTables(s, lines);
    check(faulty.size() <= lines.size(), "more faults than lines");
    // Every line too long is reported.
    check(std::count_if(faulty.begin(), faulty.end(), [](const qx::FileLine& f) { return f.tooLong; }) ==
              std::count_if(lines.begin(), lines.end(), [](const qx::FileLine& f) { return f.tooLong; }),
          "every line too long reported");
    checkTable(s.MENU1);
    checkTable(s.MENUH);
    for (const auto& [id, t] : s.SUBMENUS) checkTable(t);
    check(std::count(s.OPTION1().begin(), s.OPTION1().end(), "  Hot Functions  ") >= 1, "Hot Functions");
    check(s.TABLEH() >= 4, "the hot-function table");
    for (const char* builtIn : {"^D", "^M", "^C", "^F"})
        check(std::find(s.LINE_CMDH().begin(), s.LINE_CMDH().end(), builtIn) != s.LINE_CMDH().end(), "a built-in entry");
    for (const std::string& id : s.TABNAME) check(s.menuTable(id) != nullptr, "a table named");
    return 0;
}
