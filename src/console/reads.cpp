// READS: a fixed-width field edited in place on the screen, ended by Esc or by a key of the
// exit-key list (optionally only while a condition holds).
#include <algorithm>
#include <array>
#include <string>

#include "console/console.h"
#include "console/console_state.h"
#include "console/key_codes.h"
#include "console/keyboard_internal.h"
#include "platform/bda.h"
#include "platform/expr_calls.h"
#include "platform/machine.h"

namespace qx {

namespace {

constexpr std::uint8_t kBiosInsert = 0x80;

kbd::ReadsState& reads() { return consoleState().reads; }

bool isExitKey(int key) {
    return key != 0 && std::find(reads().exitKeys.begin(), reads().exitKeys.end(), key) != reads().exitKeys.end();
}

void setBiosInsert(bool on) {
    Machine& m = machine();
    const std::uint8_t f = m.rb(bda::kShiftFlags);
    m.wb(bda::kShiftFlags, on ? (f | kBiosInsert) : (f & ~kBiosInsert));
}

bool blank(char c) { return c == ' '; }

std::size_t previousWord(const std::string& t, std::size_t pos) {
    while (pos > 0 && blank(t[pos - 1])) --pos;
    while (pos > 0 && !blank(t[pos - 1])) --pos;
    return pos;
}

// Start of the next word, or the end of the text when there is none.
std::size_t nextWordOrEnd(const std::string& t, std::size_t pos) {
    while (pos < t.size() && !blank(t[pos])) ++pos;
    while (pos < t.size() && blank(t[pos])) ++pos;
    return pos;
}

// End: just after the last non-blank (the last position at most); from there, the last position.
std::size_t endPosition(const std::string& t, std::size_t pos) {
    const std::size_t last = t.size() - 1;
    const auto nb = t.find_last_not_of(' ');
    const std::size_t target = nb == std::string::npos ? 0 : std::min(nb + 1, last);
    return pos == target ? last : target;
}

// Removes n characters at pos; spaces enter at the end, so the width stays.
void removeAt(std::string& t, std::size_t pos, std::size_t n) {
    n = std::min(n, t.size() - pos);
    t.erase(pos, n);
    t.append(n, ' ');
}

struct Field {
    int row, col;
    int attr;
    std::string& text;

    void show(std::size_t pos) const {
        PRINT(row, col, text, attr);
        // The cell of position pos, continuing on the next rows when the field runs past the row.
        const long width = MAXCOL() + 1;
        long cell = static_cast<long>(row) * width + col + static_cast<long>(pos);
        cell = std::min(cell, static_cast<long>(MAXROW() + 1) * width - 1);
        CSRPUT(static_cast<int>(cell / width), static_cast<int>(cell % width));
    }
};

} // namespace

int EVALUATE(std::string_view text) { return machine().expressions().evaluate(text); }

int READS(int row, int col, std::string& text, int attr, std::string_view condition) {
    if (text.empty()) return 0;
    const std::string start = text;
    const std::size_t last = text.size() - 1;
    std::size_t pos = 0;
    bool insert = false;
    setBiosInsert(false);
    const int shapeTop = CSRTOP(), shapeBottom = CSRBOT();
    const Field field{row, col, attr == 0 ? -1 : attr, text};
    auto leave = [&](int key) {
        if (insert) CSRSET(shapeTop, shapeBottom);
        return key;
    };

    for (;;) {
        field.show(pos);
        const int key = READKEY();
        const bool ctrl = KBDSTAT(kCtrlHeld);
        if (key == kEsc) {
            text = start;
            field.show(0);
            return leave(kEsc);
        }
        if (isExitKey(key)) {
            if (condition.empty() || EVALUATE(condition) != 0) return leave(key);
            continue;
        }
        switch (key) {
        case kLeft:
            if (pos > 0) --pos;
            break;
        case kRight:
            if (pos < last) ++pos;
            break;
        case kHome: pos = ctrl ? previousWord(text, pos) : 0; break; // also Ctrl-A
        case kCtrlLeft: pos = previousWord(text, pos); break;
        case kEnd: // also Ctrl-F
            if (ctrl) {
                if (const std::size_t n = nextWordOrEnd(text, pos); n <= last) pos = n;
            } else {
                pos = endPosition(text, pos);
            }
            break;
        case kCtrlRight:
            if (const std::size_t n = nextWordOrEnd(text, pos); n <= last) pos = n;
            break;
        case kDel: removeAt(text, pos, 1); break;
        case kBackspace:
            if (pos > 0) removeAt(text, --pos, 1);
            break;
        case kIns:
            insert = !insert;
            setBiosInsert(insert);
            // A taller cursor while inserting; leaving puts the original shape back.
            if (insert) CSRSET(std::max(shapeTop - 2, 0), shapeBottom);
            else CSRSET(shapeTop, shapeBottom);
            break;
        case kCtrlY: std::fill(text.begin() + static_cast<long>(pos), text.end(), ' '); break;
        case kCtrlU:
            text = start;
            pos = 0;
            break;
        case kCtrlT:
            if (ctrl) removeAt(text, pos, nextWordOrEnd(text, pos) - pos);
            break;
        default:
            if (key >= 32 && key <= 127) {
                if (insert) {
                    text.insert(pos, 1, static_cast<char>(key));
                    text.pop_back();
                } else {
                    text[pos] = static_cast<char>(key);
                }
                if (pos < last) ++pos;
            }
            break;
        }
    }
}

} // namespace qx
