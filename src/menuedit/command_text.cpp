#include "menuedit/command_text.h"

namespace qx::menuedit {

namespace {
constexpr char kPasswordMark = '\xB3';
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

std::optional<std::string> commandTextOf(std::string_view text, std::string_view plain) {
    if (plain.find_first_not_of(" \t\r\n") == std::string_view::npos) return std::nullopt;
    std::string command;
    command.reserve(plain.size() + 16);
    std::size_t i = 0, j = 0;
    while (i < text.size()) {
        // `text` is `plain` with soft breaks put in: where they part, a soft break stands.
        if (j < plain.size() && text[i] == plain[j]) {
            const char c = plain[j];
            if (c == '\r')
                command += ']';
            else if (c != '\n')
                command += c;
            ++i, ++j;
        } else if (text.compare(i, 2, "\x8D\n") == 0) {
            command += ']';
            i += 2;
        } else {
            ++i; // not a soft break: cannot happen with texts from the editor
        }
    }
    if (command.rfind(kPasswordMark) != std::string::npos) {
        // The password part stands last: breaks after it are not command lines.
        command.erase(command.find_last_not_of(']') + 1);
        return command;
    }
    if (command.empty() || command.back() != ']') command += ']';
    return command;
}

} // namespace qx::menuedit
