#include "ui/input_field.h"

#include <algorithm>

#include "console/console.h"
#include "console/key_codes.h"

namespace qx {

namespace {

bool isCursorExit(int key) {
    return key == kUp || key == kDown || key == kPgUp || key == kPgDn || key == kCtrlHome || key == kCtrlEnd;
}

// Position just after the last non-blank character, kept inside the field.
int endOfText(const std::string& s) {
    const std::size_t last = s.find_last_not_of(' ');
    const int end = last == std::string::npos ? 0 : static_cast<int>(last) + 1;
    return std::min(end, static_cast<int>(s.size()) - 1);
}

void show(int row, int col, const std::string& text, const FieldOptions& o, int attr) {
    if (!o.masked) {
        PRINT(row, col, text, attr);
        return;
    }
    std::string shown(text.size(), ' ');
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] != ' ') shown[i] = '*';
    PRINT(row, col, shown, attr);
}

} // namespace

std::string GETFIELD(int row, int col, int width, std::string_view text, const FieldOptions& options) {
    if (width <= 0) return {};
    std::string start(text.substr(0, static_cast<std::size_t>(width)));
    start.resize(static_cast<std::size_t>(width), ' ');
    std::string buf = start;
    const int attr = options.attr < 0 ? ENHANCED() : options.attr;
    const int last = width - 1;
    int pos = 0;
    for (;;) {
        show(row, col, buf, options, attr);
        CSRPUT(row, col + pos);
        const int key = READKEY();
        if (key == kEnter) return buf;
        if (key == kEsc) return start;
        if (options.cursorKeysEnd && isCursorExit(key)) return buf;
        switch (key) {
        case kLeft: pos = std::max(pos - 1, 0); break;
        case kRight: pos = std::min(pos + 1, last); break;
        case kHome: pos = 0; break;
        case kEnd: pos = endOfText(buf); break;
        case kIns: SETINSMODE(!INSMODE()); break;
        case kDel:
            buf.erase(static_cast<std::size_t>(pos), 1);
            buf.push_back(' ');
            break;
        case kBackspace:
            if (pos > 0) {
                buf.erase(static_cast<std::size_t>(--pos), 1);
                buf.push_back(' ');
            }
            break;
        case kCtrlY: buf.replace(static_cast<std::size_t>(pos), std::string::npos, width - pos, ' '); break;
        default:
            if (key < 32 || key > 255) break; // function keys, Alt keys, other control keys
            if (INSMODE()) {
                buf.insert(buf.begin() + pos, static_cast<char>(key));
                buf.pop_back();
            } else {
                buf[static_cast<std::size_t>(pos)] = static_cast<char>(key);
            }
            if (pos < last) ++pos;
        }
    }
}

} // namespace qx
