#include "ui/text_editor_lines.h"

#include <algorithm>
#include <utility>

namespace qx::textedit {

std::string_view breakBytes(Break b, bool softAsBytes) {
    switch (b) {
    case Break::CrLf: return "\r\n";
    case Break::Lf: return "\n";
    case Break::Cr: return "\r";
    case Break::Soft: return softAsBytes ? std::string_view("\x8D\n", 2) : std::string_view();
    case Break::None: break;
    }
    return {};
}

void LineStore::moveGap(std::size_t i) {
    if (gs_ == ge_) {
        gs_ = ge_ = i; // no gap: nothing to move (and no line moved onto itself)
        return;
    }
    while (gs_ > i) v_[--ge_] = std::move(v_[--gs_]);
    while (gs_ < i) v_[gs_++] = std::move(v_[ge_++]);
}

void LineStore::insert(std::size_t i, Line line) {
    if (gs_ == ge_) {
        // Full: a new array twice the size, the gap kept where it was.
        const std::size_t tail = v_.size() - ge_;
        std::vector<Line> w(std::max<std::size_t>(16, v_.size() * 2));
        std::move(v_.begin(), v_.begin() + static_cast<std::ptrdiff_t>(gs_), w.begin());
        std::move(v_.begin() + static_cast<std::ptrdiff_t>(ge_), v_.end(),
                  w.end() - static_cast<std::ptrdiff_t>(tail));
        ge_ = w.size() - tail;
        v_.swap(w);
    }
    moveGap(i);
    v_[gs_++] = std::move(line);
}

void LineStore::erase(std::size_t i) {
    moveGap(i);
    v_[ge_++] = Line{};
}

int columnOf(std::string_view bytes, Coding coding, std::size_t idx, int tabWidth) {
    int col = 0;
    const std::size_t n = std::min(idx, bytes.size());
    for (std::size_t i = 0; i < n; i = charEnd(bytes, i, coding))
        col += cellWidth(static_cast<unsigned char>(bytes[i]), col, tabWidth);
    return col;
}

std::size_t indexAtColumn(std::string_view bytes, Coding coding, int col, int tabWidth) {
    int c = 0;
    for (std::size_t i = 0; i < bytes.size(); i = charEnd(bytes, i, coding)) {
        const int w = cellWidth(static_cast<unsigned char>(bytes[i]), c, tabWidth);
        if (c + w > col) return i;
        c += w;
    }
    return bytes.size();
}

std::size_t insertWrapped(LineStore& lines, std::size_t at, std::string_view bytes, Break brk, Coding coding,
                          const Layout& layout, std::size_t room) {
    std::size_t n = 0;
    for (; n < room; ++n) {
        const std::size_t p = breakPos(bytes, coding, layout);
        if (p >= bytes.size()) {
            lines.insert(at + n++, Line{std::string(bytes), brk, coding});
            break;
        }
        lines.insert(at + n, Line{std::string(bytes.substr(0, p)), Break::Soft, coding});
        bytes.remove_prefix(p);
    }
    return n;
}

namespace {

// Appends one line of the text, wrapped.
void addWrapped(LineStore& lines, std::string_view bytes, Break brk, const Layout& layout, std::size_t maxLines,
                const std::optional<Coding>& userText) {
    if (lines.size() < maxLines)
        insertWrapped(lines, lines.size(), bytes, brk, lineCoding(bytes, userText), layout, maxLines - lines.size());
}

} // namespace

LineStore loadLines(std::string_view text, const Layout& layout, bool softBreaks, std::size_t maxLines,
                    const std::optional<Coding>& userText) {
    LineStore lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size() && lines.size() < maxLines; ++i) {
        const char c = text[i];
        Break brk;
        std::size_t next;
        if (c == '\n') {
            brk = Break::Lf;
            next = i + 1;
        } else if (c == '\r') {
            const bool lf = i + 1 < text.size() && text[i + 1] == '\n';
            brk = lf ? Break::CrLf : Break::Cr;
            next = i + (lf ? 2 : 1);
        } else if (softBreaks && c == '\x8D' && i + 1 < text.size() && text[i + 1] == '\n') {
            brk = Break::Soft;
            next = i + 2;
        } else {
            continue;
        }
        addWrapped(lines, text.substr(start, i - start), brk, layout, maxLines, userText);
        start = next;
        i = next - 1;
    }
    addWrapped(lines, text.substr(start), Break::None, layout, maxLines, userText);
    // The pieces of a line the text broke with soft breaks were read apart: one coding for all.
    Pos none;
    for (std::size_t i = 0; softBreaks && userText && i + 1 < lines.size(); ++i)
        if (lines[i].brk == Break::Soft && lines[i].coding != lines[i + 1].coding) settleCoding(lines, i, none, layout);
    return lines;
}

std::string joinLines(const LineStore& lines, bool softAsBytes) {
    std::size_t total = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) total += lines[i].bytes.size() + 2;
    std::string out;
    out.reserve(total);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out += lines[i].bytes;
        out += breakBytes(lines[i].brk, softAsBytes);
    }
    return out;
}

} // namespace qx::textedit
