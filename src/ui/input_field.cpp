#include "ui/input_field.h"

#include <algorithm>
#include <vector>

#include "console/console.h"
#include "console/key_codes.h"

namespace qx {

namespace {

using usertext::Coding;

bool isCursorExit(int key) {
    return key == kUp || key == kDown || key == kPgUp || key == kPgDn || key == kCtrlHome || key == kCtrlEnd;
}

// One place of the field: the glyph it shows, the bytes it stores (one byte for the PC's own
// text, a whole UTF-8 character for the user's), and whether a character is there at all (a
// typed blank among them), which a masked field shows as "*".
struct Cell {
    char glyph = ' ';
    std::string bytes = " ";
    bool filled = false;
};

// The field's cells. Every edit keeps the count at the width.
struct Field {
    std::vector<Cell> cells;

    Field(std::string_view given, int width, Coding coding) {
        for (std::size_t i = 0; i < given.size() && static_cast<int>(cells.size()) < width;) {
            const std::size_t n = usertext::charLength(given, i, coding);
            const char glyph = static_cast<char>(usertext::glyphAt(given, i, coding));
            cells.push_back(Cell{glyph, std::string(given.substr(i, n)), glyph != ' '});
            i += n;
        }
        cells.resize(static_cast<std::size_t>(width));
    }
    std::string text() const {
        std::string s;
        for (const Cell& c : cells) s += c.bytes;
        return s;
    }
    std::string shown(bool masked) const {
        std::string s;
        for (const Cell& c : cells) s += masked ? (c.filled ? '*' : ' ') : c.glyph;
        return s;
    }
    // Just after the last non-blank character, kept inside the field.
    int endOfText() const {
        int end = 0;
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (cells[i].glyph != ' ') end = static_cast<int>(i) + 1;
        return std::min(end, static_cast<int>(cells.size()) - 1);
    }
    void erase(int pos) {
        cells.erase(cells.begin() + pos);
        cells.emplace_back();
    }
    void put(int pos, Cell c, bool insert) {
        if (insert) {
            cells.insert(cells.begin() + pos, std::move(c));
            cells.pop_back();
        } else {
            cells[static_cast<std::size_t>(pos)] = std::move(c);
        }
    }
    void clearFrom(int pos) { std::fill(cells.begin() + pos, cells.end(), Cell{}); }
};

} // namespace

std::string fieldText(std::string_view text, int width, Coding coding) {
    return width > 0 ? Field(text, width, coding).text() : std::string();
}

std::string GETFIELD(int row, int col, int width, std::string_view text, const FieldOptions& options) {
    if (width <= 0) return {};
    const Field start(text, width, options.coding);
    Field f = start;
    const int attr = options.attr < 0 ? ENHANCED() : options.attr;
    const int last = width - 1;
    int pos = 0;
    for (;;) {
        PRINT(row, col, f.shown(options.masked), attr);
        CSRPUT(row, col + pos);
        const int key = READKEY();
        if (key == kEnter) return f.text();
        if (key == kEsc) return start.text();
        if (options.cursorKeysEnd && isCursorExit(key)) return f.text();
        switch (key) {
        case kLeft: pos = std::max(pos - 1, 0); break;
        case kRight: pos = std::min(pos + 1, last); break;
        case kHome: pos = 0; break;
        case kEnd: pos = f.endOfText(); break;
        case kIns: SETINSMODE(!INSMODE()); break;
        case kDel: f.erase(pos); break;
        case kBackspace:
            if (pos > 0) f.erase(--pos);
            break;
        case kCtrlY: f.clearFrom(pos); break;
        default:
            if (key < 32 || key > 255) break; // function keys, Alt keys, other control keys
            const auto pc = static_cast<unsigned char>(key);
            f.put(pos, Cell{static_cast<char>(pc), usertext::typed(pc, options.coding), true}, INSMODE());
            if (pos < last) ++pos;
        }
    }
}

} // namespace qx
