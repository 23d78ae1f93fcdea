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

// The field's text and, beside it, which positions hold a character (a typed blank among
// them), which a masked field shows as "*". Every edit moves both alike.
struct Field {
    std::string text;
    std::string marks; // '*' where a character is, ' ' for the padding

    Field(std::string_view given, int width) : text(given.substr(0, static_cast<std::size_t>(width))) {
        text.resize(static_cast<std::size_t>(width), ' ');
        marks = text;
        for (char& c : marks) c = c == ' ' ? ' ' : '*';
    }
    void erase(int pos) {
        for (std::string* s : {&text, &marks}) {
            s->erase(static_cast<std::size_t>(pos), 1);
            s->push_back(' ');
        }
    }
    void put(int pos, char c, bool insert) {
        for (auto [s, ch] : {std::pair{&text, c}, std::pair{&marks, '*'}}) {
            if (insert) {
                s->insert(s->begin() + pos, ch);
                s->pop_back();
            } else {
                (*s)[static_cast<std::size_t>(pos)] = ch;
            }
        }
    }
    void clearFrom(int pos) {
        for (std::string* s : {&text, &marks}) std::fill(s->begin() + pos, s->end(), ' ');
    }
};

} // namespace

std::string GETFIELD(int row, int col, int width, std::string_view text, const FieldOptions& options) {
    if (width <= 0) return {};
    const Field start(text, width);
    Field f = start;
    const int attr = options.attr < 0 ? ENHANCED() : options.attr;
    const int last = width - 1;
    int pos = 0;
    for (;;) {
        PRINT(row, col, options.masked ? f.marks : f.text, attr);
        CSRPUT(row, col + pos);
        const int key = READKEY();
        if (key == kEnter) return f.text;
        if (key == kEsc) return start.text;
        if (options.cursorKeysEnd && isCursorExit(key)) return f.text;
        switch (key) {
        case kLeft: pos = std::max(pos - 1, 0); break;
        case kRight: pos = std::min(pos + 1, last); break;
        case kHome: pos = 0; break;
        case kEnd: pos = endOfText(f.text); break;
        case kIns: SETINSMODE(!INSMODE()); break;
        case kDel: f.erase(pos); break;
        case kBackspace:
            if (pos > 0) f.erase(--pos);
            break;
        case kCtrlY: f.clearFrom(pos); break;
        default:
            if (key < 32 || key > 255) break; // function keys, Alt keys, other control keys
            f.put(pos, static_cast<char>(key), INSMODE());
            if (pos < last) ++pos;
        }
    }
}

} // namespace qx
