#include "shell/menu_loader.h"

#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "dosfs/dosfs.h"
#include "shell/menu_text.h"
#include "shell/program_state.h"

namespace qx {

namespace {

constexpr std::string_view kHotKey = "h"; // every table is keyed by its id; both h and H are "h"

std::string keyOf(std::string_view id) { return id == "H" ? std::string(kHotKey) : std::string(id); }

// The id of a header line: the text between "#" and the first "]".
std::string headerId(const std::string& line) { return line.substr(1, line.find(']') - 1); }

bool hasBracket(const std::string& line) { return line.find(']') != std::string::npos; }

MenuTable& tableOf(ProgramState& s, const std::string& key) {
    if (key == "1") return s.MENU1;
    if (key == kHotKey) return s.MENUH;
    return s.SUBMENUS[key];
}

void storeEntry(MenuTable& t, int at, std::string_view entry) {
    const std::size_t close = entry.find(']');
    if (close == std::string_view::npos) {
        // A header line whose entry has no "]" of its own: no option text, all command.
        t.options[at] = "    ";
        t.commands[at] = std::string(entry);
        return;
    }
    t.options[at] = "  " + std::string(entry.substr(0, close)) + "  ";
    t.commands[at] = std::string(entry.substr(close + 1));
}

} // namespace

std::vector<FileLine> buildMenuTables(ProgramState& s, const std::vector<FileLine>& given) {
    s.MENU1 = {};
    s.MENUH = {};
    s.SUBMENUS.clear();
    s.TABNAME.clear();
    // A byte-order mark is no part of the first line; the file is written back with it.
    std::vector<FileLine> marked;
    s.menuByteOrderMark = !given.empty() && given[0].text.rfind(usertext::kByteOrderMark, 0) == 0;
    if (s.menuByteOrderMark) {
        marked = given;
        marked[0].text.erase(0, usertext::kByteOrderMark.size());
    }
    const std::vector<FileLine>& fileLines = s.menuByteOrderMark ? marked : given;

    // Counting pass. A faulty line is counted in the table it stands in, like any entry.
    std::map<std::string, int> counts;
    std::optional<std::string> current;
    for (const auto& [line, tooLong] : fileLines) {
        if (!tooLong && !line.empty() && line[0] == '#' && hasBracket(line)) {
            const std::string id = headerId(line);
            const std::string key = keyOf(id);
            if (counts.count(key)) {
                ++counts[key]; // a repeated header: reported below, its table goes on
            } else {
                counts[key] = 1;
                if (key != kHotKey) s.TABNAME.push_back(id);
            }
            current = key;
        } else if (current) {
            ++counts[*current];
        }
    }

    // Sizing: the main menu gets room for "Hot Functions", the hot table for the built-ins.
    auto size = [](MenuTable& t, int n) {
        t.options.assign(n, std::string());
        t.commands.assign(n, std::string());
    };
    size(s.MENU1, counts["1"] + 1);
    size(s.MENUH, counts[std::string(kHotKey)] + 4);
    for (const std::string& id : s.TABNAME)
        if (id != "1") size(s.SUBMENUS[id], counts[id]);

    // Filling pass.
    std::vector<FileLine> faulty;
    std::map<std::string, int> position;
    current.reset();
    for (const FileLine& fileLine : fileLines) {
        const std::string& line = fileLine.text;
        if (fileLine.tooLong || !hasBracket(line)) {
            faulty.push_back(fileLine);
            continue;
        }
        std::string_view entry = line;
        if (line[0] == '#') {
            const std::string key = keyOf(headerId(line));
            const bool repeated = position.count(key) != 0;
            current = key;
            if (repeated) {
                faulty.push_back(fileLine);
                continue;
            }
            position[key] = 0;
            entry.remove_prefix(line.find(']') + 1);
        } else if (!current) {
            faulty.push_back(fileLine); // an entry before the first table
            continue;
        }
        storeEntry(tableOf(s, *current), position[*current]++, entry);
    }

    s.OPTION1().back() = "  Hot Functions  ";
    s.LINE_CMD1().back() = "@h]";
    for (const std::string& id : s.TABNAME) sortMenuTable(tableOf(s, id));

    const int first = s.TABLEH() - static_cast<int>(kBuiltInHots.size());
    for (std::size_t i = 0; i < kBuiltInHots.size(); ++i) {
        s.OPTIONH()[first + static_cast<int>(i)] = kBuiltInHots[i].option;
        s.LINE_CMDH()[first + static_cast<int>(i)] = kBuiltInHots[i].command;
    }
    sortMenuTable(s.MENUH);
    return faulty;
}

std::optional<std::string> repeatedTableId(const FileLine& fault) {
    // A header is faulty only when its table was started before.
    if (fault.tooLong || fault.text.empty() || fault.text[0] != '#' || !hasBracket(fault.text)) return std::nullopt;
    return headerId(fault.text);
}

std::vector<std::string> buildMenuTables(ProgramState& s, const std::vector<std::string>& lines) {
    std::vector<FileLine> fileLines;
    fileLines.reserve(lines.size());
    for (const std::string& l : lines) fileLines.push_back({l, false});
    std::vector<std::string> faulty;
    for (FileLine& f : buildMenuTables(s, fileLines)) faulty.push_back(std::move(f.text));
    return faulty;
}

} // namespace qx
