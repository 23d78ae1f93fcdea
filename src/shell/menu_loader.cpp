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
// The main menu's last entry, which opens the hot-function menu.
constexpr std::string_view kHotFunctionsOption = "  Hot Functions  ";
constexpr std::string_view kHotFunctionsCommand = "@h]";

std::string keyOf(std::string_view id) { return id == "H" ? std::string(kHotKey) : std::string(id); }

// The id of a header line: the text between "#" and the first "]".
std::string headerId(const std::string& line) { return line.substr(1, line.find(']') - 1); }

bool hasBracket(const std::string& line) { return line.find(']') != std::string::npos; }

MenuTable& tableOf(ProgramState& s, const std::string& key) {
    if (key == "1") return s.MENU1;
    if (key == kHotKey) return s.MENUH;
    return s.SUBMENUS[key];
}

// The bytes an entry's option and command texts take (the option with its blanks).
struct EntryBytes {
    std::size_t option = 0, command = 0;
};

EntryBytes bytesOf(std::string_view entry) {
    const std::size_t close = entry.find(']');
    if (close == std::string_view::npos) return {4, entry.size()};
    return {close + 4, entry.size() - close - 1};
}

void storeEntry(MenuTable& t, std::string_view entry) {
    const std::size_t close = entry.find(']');
    if (close == std::string_view::npos) {
        // A header line whose entry has no "]" of its own: no option text, all command.
        t.options.push_back("    ");
        t.commands.push_back(entry);
        return;
    }
    std::string option;
    option.reserve(close + 4);
    option.append("  ").append(entry.substr(0, close)).append("  ");
    t.options.push_back(option);
    t.commands.push_back(entry.substr(close + 1));
}

// A table's size as the counting pass finds it.
struct TableSize {
    int entries = 0;
    EntryBytes bytes;
    void add(std::string_view entry) {
        ++entries;
        const EntryBytes b = bytesOf(entry);
        bytes.option += b.option;
        bytes.command += b.command;
    }
};

} // namespace

std::optional<std::vector<FileLine>> buildMenuTables(ProgramState& s, const MenuLines& source) {
    s.MENU1 = {};
    s.MENUH = {};
    s.SUBMENUS.clear();
    s.TABNAME.clear();
    // A byte-order mark is no part of the first line; the file is written back with it.
    s.menuByteOrderMark = false;
    const auto eachLine = [&](const std::function<void(const FileLine&)>& each) {
        bool first = true;
        return source([&](const FileLine& line) {
            if (first && line.text.rfind(usertext::kByteOrderMark, 0) == 0) {
                s.menuByteOrderMark = true;
                FileLine unmarked = line;
                unmarked.text.erase(0, usertext::kByteOrderMark.size());
                first = false;
                each(unmarked);
                return;
            }
            first = false;
            each(line);
        });
    };

    // Counting pass. A faulty line is counted in the table it stands in, like any entry.
    std::map<std::string, TableSize> sizes;
    std::optional<std::string> current;
    TableSize* currentSize = nullptr; // the size of the table `current` names
    const bool read = eachLine([&](const FileLine& fileLine) {
        const std::string& line = fileLine.text;
        if (!fileLine.tooLong && !line.empty() && line[0] == '#' && hasBracket(line)) {
            const std::string id = headerId(line);
            const std::string key = keyOf(id);
            const bool known = sizes.count(key) != 0; // a repeated header: reported below, its table goes on
            TableSize& size = sizes[key];
            if (!known && key != kHotKey) s.TABNAME.push_back(id);
            size.add(std::string_view(line).substr(line.find(']') + 1));
            current = key;
            currentSize = &size;
        } else if (currentSize) {
            currentSize->add(line);
        }
    });
    if (!read) return std::nullopt;

    // Sizing: the main menu gets room for "Hot Functions", the hot table for the built-ins.
    auto reserve = [](MenuTable& t, const TableSize& size, std::size_t more, const EntryBytes& moreBytes) {
        t.options.reserve(static_cast<std::size_t>(size.entries) + more, size.bytes.option + moreBytes.option);
        t.commands.reserve(static_cast<std::size_t>(size.entries) + more, size.bytes.command + moreBytes.command);
    };
    EntryBytes builtIns;
    for (const BuiltInHot& hot : kBuiltInHots) builtIns.option += hot.option.size(), builtIns.command += hot.command.size();
    reserve(s.MENU1, sizes["1"], 1, EntryBytes{kHotFunctionsOption.size(), kHotFunctionsCommand.size()});
    reserve(s.MENUH, sizes[std::string(kHotKey)], kBuiltInHots.size(), builtIns);
    for (const std::string& id : s.TABNAME)
        if (id != "1") reserve(s.SUBMENUS[id], sizes[id], 0, {});

    // Filling pass: the file is read again rather than held whole.
    std::vector<FileLine> faulty;
    std::set<std::string> started;
    MenuTable* table = nullptr; // the table of the last header
    const bool filled = eachLine([&](const FileLine& fileLine) {
        const std::string& line = fileLine.text;
        if (fileLine.tooLong || !hasBracket(line)) {
            faulty.push_back(fileLine);
            return;
        }
        std::string_view entry = line;
        if (line[0] == '#') {
            const std::string id = headerId(line);
            const std::string key = keyOf(id);
            table = &tableOf(s, key);
            if (!started.insert(key).second) {
                faulty.push_back(fileLine);
                return;
            }
            // A table the counting pass did not see: the file changed between the passes.
            if (!sizes.count(key) && key != kHotKey) s.TABNAME.push_back(id);
            entry.remove_prefix(line.find(']') + 1);
        } else if (!table) {
            faulty.push_back(fileLine); // an entry before the first table
            return;
        }
        storeEntry(*table, entry);
    });
    if (!filled) return std::nullopt;

    s.OPTION1().push_back(kHotFunctionsOption);
    s.LINE_CMD1().push_back(kHotFunctionsCommand);
    for (const std::string& id : s.TABNAME) sortMenuTable(tableOf(s, id));
    for (const BuiltInHot& hot : kBuiltInHots) {
        s.OPTIONH().push_back(hot.option);
        s.LINE_CMDH().push_back(hot.command);
    }
    sortMenuTable(s.MENUH);
    return faulty;
}

std::vector<FileLine> buildMenuTables(ProgramState& s, const std::vector<FileLine>& given) {
    const MenuLines fromVector = [&given](const std::function<void(const FileLine&)>& each) {
        for (const FileLine& l : given) each(l);
        return true;
    };
    return *buildMenuTables(s, fromVector);
}

std::optional<std::string> repeatedTableId(const FileLine& fault) {
    // A header is faulty only when its table was started before.
    if (fault.tooLong || fault.text.empty() || fault.text[0] != '#' || !hasBracket(fault.text)) return std::nullopt;
    return headerId(fault.text);
}

std::vector<std::string> buildMenuTables(ProgramState& s, const std::vector<std::string>& lines) {
    std::vector<FileLine> fileLines;
    fileLines.reserve(lines.size());
    for (const std::string& l : lines) fileLines.push_back({l, false, static_cast<int>(fileLines.size()) + 1});
    std::vector<std::string> faulty;
    for (FileLine& f : buildMenuTables(s, fileLines)) faulty.push_back(std::move(f.text));
    return faulty;
}

} // namespace qx
