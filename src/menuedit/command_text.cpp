#include "menuedit/command_text.h"

#include <vector>

#include "platform/user_text.h"

namespace qx::menuedit {

namespace {

// The command lines of an editor text: a CR ends one, LF is dropped, and the piece after the
// last CR is a line only when it holds something.
std::vector<std::string> linesOf(std::string_view plain) {
    std::vector<std::string> lines(1);
    for (const char c : plain) {
        if (c == '\r')
            lines.emplace_back();
        else if (c != '\n')
            lines.back() += c;
    }
    if (lines.back().empty()) lines.pop_back();
    return lines;
}
} // namespace

std::string editorTextOf(std::string_view command) {
    std::string text;
    text.reserve(command.size() + 16);
    for (const char c : command) {
        if (c == ']')
            text += "\r\n";
        else
            text += c;
    }
    return text;
}

std::optional<std::string> commandTextOf(std::string_view plain) {
    if (plain.find_first_not_of(" \t\r\n") == std::string_view::npos) return std::nullopt;
    std::vector<std::string> lines = linesOf(plain);
    // The line holding the password part (from the last B3h on) stays last, with no "]":
    // lines the user put after it are stored before it, blank lines at the end are only breaks.
    std::optional<std::string> password;
    for (std::size_t k = lines.size(); k-- > 0;) {
        if (usertext::passwordMark(lines[k]) == std::string::npos) continue;
        password = std::move(lines[k]);
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(k));
        while (lines.size() > k && lines.back().empty()) lines.pop_back();
        break;
    }
    std::string command;
    command.reserve(plain.size() + 16);
    for (const std::string& line : lines) command += line + ']';
    if (password) command += *password;
    return command;
}

} // namespace qx::menuedit
