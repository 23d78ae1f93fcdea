// Word wrap: where a line breaks, and wrapping again after an edit.
#include <algorithm>
#include <string>

#include "ui/text_editor_lines.h"

namespace qx::textedit {

namespace {

// How many lines past the edited one a wrap may move words through. Past it the rest of an
// overlong line becomes a line of its own, so a key never reflows a whole long paragraph.
constexpr std::size_t kReflowSpan = 16;

bool isBlank(unsigned char c) { return c == ' ' || c == '\t'; }

// The bytes of the first `chars` characters of a line.
std::size_t bytesOfChars(std::string_view bytes, Coding coding, std::size_t chars) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < chars && i < bytes.size(); ++n) i = charEnd(bytes, i, coding);
    return i;
}

} // namespace

std::size_t breakPos(std::string_view bytes, Coding coding, const Layout& layout) {
    const int length = std::max(1, layout.lineLength);
    int col = 0;
    std::size_t afterBlank = 0;
    for (std::size_t i = 0; i < bytes.size(); i = charEnd(bytes, i, coding)) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        const int w = cellWidth(c, col, layout.tabWidth);
        if (isBlank(c)) {
            // Blanks may hang past the line length, within bounds.
            if (col + w > 2 * length) return i > 0 ? i : 1;
            afterBlank = i + 1;
        } else if (col + w > length) {
            if (afterBlank > 0) return afterBlank;
            return i > 0 ? i : charEnd(bytes, 0, coding);
        }
        col += w;
    }
    return bytes.size();
}

void reflow(LineStore& lines, std::size_t edited, Pos& cursor, const Layout& layout) {
    if (edited >= lines.size()) return;
    std::size_t i = edited > 0 && lines[edited - 1].brk == Break::Soft ? edited - 1 : edited;
    for (std::size_t steps = 0; i < lines.size(); ++steps) {
        Line& a = lines[i];
        const bool canMove = a.brk == Break::Soft && i + 1 < lines.size() && steps < kReflowSpan;
        bool moved = false;
        const std::size_t p = breakPos(a.bytes, a.coding, layout);
        if (p < a.bytes.size()) {
            // Too long: the end goes to the start of the next line, or to a new line.
            std::string tail = a.bytes.substr(p);
            a.bytes.resize(p);
            const std::size_t tailSize = tail.size();
            if (canMove) {
                lines[i + 1].bytes.insert(0, tail);
                if (cursor.line == i + 1) cursor.idx += tailSize;
            } else {
                lines.insert(i + 1, Line{std::move(tail), lines[i].brk, lines[i].coding});
                lines[i].brk = Break::Soft;
                if (cursor.line > i) ++cursor.line;
            }
            if (cursor.line == i && cursor.idx >= p) cursor = Pos{i + 1, cursor.idx - p};
            moved = true;
        } else if (canMove) {
            // Room left: take what fits from the next line.
            Line& b = lines[i + 1];
            std::string joined = a.bytes;
            joined.append(b.bytes, 0, bytesOfChars(b.bytes, b.coding, static_cast<std::size_t>(2 * layout.lineLength + 2)));
            const std::size_t have = a.bytes.size();
            const std::size_t fit = breakPos(joined, a.coding, layout);
            const std::size_t q = fit > have ? std::min(fit - have, b.bytes.size()) : 0;
            if (q > 0) {
                a.bytes.append(b.bytes, 0, q);
                b.bytes.erase(0, q);
                if (cursor.line == i + 1) {
                    if (cursor.idx < q || b.bytes.empty())
                        cursor = Pos{i, have + cursor.idx};
                    else
                        cursor.idx -= q;
                }
                moved = true;
            }
            if (b.bytes.empty()) {
                // Nothing left of the next line: this one takes its break.
                a.brk = b.brk;
                const std::size_t size = a.bytes.size();
                lines.erase(i + 1); // moves lines: a is not used after this
                if (cursor.line == i + 1) cursor = Pos{i, size};
                if (cursor.line > i + 1) --cursor.line;
                continue; // this line ends elsewhere now: look at it again
            }
        }
        if (!moved && i >= edited) break;
        ++i;
    }
}

void settleCoding(LineStore& lines, std::size_t ln, Pos& cursor, const Layout& layout) {
    std::size_t first = ln, last = ln;
    while (first > 0 && lines[first - 1].brk == Break::Soft) --first;
    while (last + 1 < lines.size() && lines[last].brk == Break::Soft) ++last;
    std::string whole;
    std::size_t at = std::string::npos; // the cursor's offset in the line
    for (std::size_t i = first; i <= last; ++i) {
        if (cursor.line == i) at = whole.size() + cursor.idx;
        whole += lines[i].bytes;
    }
    const Break brk = lines[last].brk;
    for (std::size_t i = first; i <= last; ++i) lines.erase(first);
    const Coding coding = usertext::isUtf8(whole) ? Coding::Utf8 : Coding::Cp437;
    const std::size_t pieces = insertWrapped(lines, first, whole, brk, coding, layout);
    if (at != std::string::npos) {
        // As the wrap does: a place where a piece ends is the start of the next one.
        cursor.line = first;
        while (cursor.line + 1 < first + pieces && at >= lines[cursor.line].bytes.size()) at -= lines[cursor.line++].bytes.size();
        cursor.idx = at;
    } else if (cursor.line > last) {
        cursor.line = cursor.line - (last - first + 1) + pieces;
    }
}

} // namespace qx::textedit
