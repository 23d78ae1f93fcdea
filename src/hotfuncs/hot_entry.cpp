#include "hotfuncs/hot_entry.h"

#include <string_view>

#include "dosfs/strings.h"

namespace qx {

namespace {

// The command processor is the user's shell, which may be csh or fish: the wait is one plain
// command that every shell runs alike, with the prompt and the read in sh. It is kept short,
// as the whole entry must fit the command tail.
constexpr const char* kPause = "sh -c 'printf \"Press Enter to continue . . . \";read r'";

std::string lowerTrimmed(std::string_view line) {
    std::string s = ALLTRIM(line);
    for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return s;
}

// Blank as the command processor's tail is read: nothing but blanks and tabs.
bool isBlank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

} // namespace

std::string hotEntryCommand(const std::string& commandText) {
    std::string joined;
    std::size_t start = 0;
    while (start <= commandText.size()) {
        std::size_t end = commandText.find(']', start);
        const bool last = end == std::string::npos;
        if (last) end = commandText.size();
        const std::string_view line(commandText.data() + start, end - start);
        // A blank line runs nothing, as in a batch. Kept, a blank first line would make the
        // command processor take the whole entry for no command and start interactively.
        if (!isBlank(line)) {
            if (!joined.empty()) joined += '\n';
            const std::string word = lowerTrimmed(line);
            if (word == "cls") joined += "clear";
            else if (word == "pause") joined += kPause;
            else joined += line;
        }
        if (last) break;
        start = end + 1;
    }
    return joined;
}

} // namespace qx
