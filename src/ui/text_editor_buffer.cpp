#include "ui/text_editor_buffer.h"

#include <algorithm>

namespace qx::textedit {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

} // namespace

EditBuffer::EditBuffer(std::string_view text, const Layout& layout, bool softBreaks, Break typedBreak,
                       std::size_t maxLines, const std::optional<Coding>& userText)
    : lines_(loadLines(text, layout, softBreaks, std::max<std::size_t>(maxLines, 1), userText)), layout_(layout),
      typed_(typedBreak) {}

int EditBuffer::cursorColumn() const {
    const Line& l = lines_[cur_.line];
    return columnOf(l.bytes, l.coding, cur_.idx, layout_.tabWidth);
}

std::size_t EditBuffer::atColumn(int col) const {
    const Line& l = lines_[cur_.line];
    return indexAtColumn(l.bytes, l.coding, col, layout_.tabWidth);
}

void EditBuffer::moveTo(std::size_t ln, int col) {
    cur_.line = std::min(ln, lines_.size() - 1);
    cur_.idx = atColumn(std::max(col, 0));
    keepColumn();
}

// ---------------------------------------------------------------- moving

void EditBuffer::left() {
    if (cur_.idx > 0)
        cur_.idx = charBefore(line().bytes, cur_.idx, line().coding);
    else if (cur_.line > 0)
        cur_ = Pos{cur_.line - 1, lines_[cur_.line - 1].bytes.size()};
    keepColumn();
}

void EditBuffer::right() {
    if (cur_.idx < line().bytes.size())
        cur_.idx = charEnd(line().bytes, cur_.idx, line().coding);
    else if (cur_.line + 1 < lines_.size())
        cur_ = Pos{cur_.line + 1, 0};
    keepColumn();
}

void EditBuffer::up(std::size_t n) {
    cur_.line -= std::min(n, cur_.line);
    cur_.idx = atColumn(wantCol_);
}

void EditBuffer::down(std::size_t n) {
    cur_.line = std::min(cur_.line + n, lines_.size() - 1);
    cur_.idx = atColumn(wantCol_);
}

void EditBuffer::home() {
    cur_.idx = 0;
    keepColumn();
}

void EditBuffer::end() {
    cur_.idx = line().bytes.size();
    keepColumn();
}

// A word starts at a non-blank byte that follows a blank or a line's start.
void EditBuffer::wordLeft() {
    for (;;) {
        const std::string& b = line().bytes;
        std::size_t i = cur_.idx;
        while (i > 0 && isBlank(b[i - 1])) --i;
        if (i == 0) {
            if (cur_.idx > 0 || cur_.line == 0) {
                cur_.idx = 0;
                break;
            }
            cur_ = Pos{cur_.line - 1, lines_[cur_.line - 1].bytes.size()};
            continue;
        }
        while (i > 0 && !isBlank(b[i - 1])) --i;
        cur_.idx = i;
        break;
    }
    keepColumn();
}

void EditBuffer::wordRight() {
    const std::string& b = line().bytes;
    std::size_t i = cur_.idx;
    while (i < b.size() && !isBlank(b[i])) ++i;
    while (i < b.size() && isBlank(b[i])) ++i;
    if (i < b.size() || cur_.line + 1 == lines_.size()) {
        cur_.idx = i;
    } else {
        // On to the first word of the next lines.
        std::size_t ln = cur_.line + 1;
        for (;; ++ln) {
            const std::string& n = lines_[ln].bytes;
            std::size_t j = 0;
            while (j < n.size() && isBlank(n[j])) ++j;
            if (j < n.size() || ln + 1 == lines_.size()) {
                cur_ = Pos{ln, j};
                break;
            }
        }
    }
    keepColumn();
}

void EditBuffer::textStart() {
    cur_ = Pos{};
    keepColumn();
}

void EditBuffer::textEnd() {
    cur_ = Pos{lines_.size() - 1, lines_[lines_.size() - 1].bytes.size()};
    keepColumn();
}

// ---------------------------------------------------------------- editing

void EditBuffer::type(unsigned char c, bool insert) {
    Line& l = line();
    const std::string typed = usertext::typed(c, l.coding);
    std::string& b = l.bytes;
    if (insert || cur_.idx >= b.size())
        b.insert(cur_.idx, typed);
    else
        b.replace(cur_.idx, charEnd(b, cur_.idx, l.coding) - cur_.idx, typed);
    cur_.idx += typed.size();
    rewrap(cur_.line);
    keepColumn();
}

void EditBuffer::breakLine() {
    const std::size_t ln = cur_.line;
    Line tail{line().bytes.substr(cur_.idx), line().brk, line().coding};
    line().bytes.resize(cur_.idx);
    line().brk = typed_;
    lines_.insert(ln + 1, std::move(tail));
    cur_ = Pos{ln + 1, 0};
    rewrap(ln);
    rewrap(cur_.line);
    keepColumn();
}

void EditBuffer::backspace() {
    if (cur_.idx > 0) {
        const std::size_t from = charBefore(line().bytes, cur_.idx, line().coding);
        line().bytes.erase(from, cur_.idx - from);
        cur_.idx = from;
        rewrap(cur_.line);
    } else if (cur_.line > 0) {
        const std::size_t prev = cur_.line - 1;
        Line& p = lines_[prev];
        if (p.brk == Break::Soft && !p.bytes.empty()) {
            // The soft break is no character: the character before it goes.
            p.bytes.resize(charBefore(p.bytes, p.bytes.size(), p.coding));
            cur_ = Pos{prev, p.bytes.size()};
            rewrap(prev);
        } else {
            const bool mixed = p.coding != line().coding;
            cur_ = Pos{prev, p.bytes.size()};
            p.bytes += lines_[prev + 1].bytes;
            p.brk = lines_[prev + 1].brk;
            lines_.erase(prev + 1);
            rewrap(prev);
            if (mixed) settleCoding(lines_, cur_.line, cur_, layout_);
        }
    }
    keepColumn();
}

void EditBuffer::del() {
    const std::size_t ln = cur_.line;
    if (cur_.idx < line().bytes.size()) {
        line().bytes.erase(cur_.idx, charEnd(line().bytes, cur_.idx, line().coding) - cur_.idx);
        rewrap(ln);
    } else if (ln + 1 < lines_.size()) {
        if (line().brk == Break::Soft) {
            Line& next = lines_[ln + 1];
            if (!next.bytes.empty()) next.bytes.erase(0, charEnd(next.bytes, 0, next.coding));
            rewrap(ln + 1);
        } else {
            const bool mixed = line().coding != lines_[ln + 1].coding;
            line().bytes += lines_[ln + 1].bytes;
            line().brk = lines_[ln + 1].brk;
            lines_.erase(ln + 1);
            rewrap(ln);
            if (mixed) settleCoding(lines_, cur_.line, cur_, layout_);
        }
    }
    keepColumn();
}

void EditBuffer::deleteLine() {
    const std::size_t ln = cur_.line;
    // A wrapped line's last piece gone: the line before it goes on in the next one.
    const bool mixed = ln > 0 && ln + 1 < lines_.size() && lines_[ln - 1].brk == Break::Soft &&
                       lines_[ln - 1].coding != lines_[ln + 1].coding;
    if (ln + 1 == lines_.size())
        line().bytes.clear();
    else
        lines_.erase(ln);
    cur_.idx = 0;
    rewrap(cur_.line);
    if (mixed) settleCoding(lines_, cur_.line, cur_, layout_);
    cur_.idx = std::min(cur_.idx, line().bytes.size());
    keepColumn();
}

void EditBuffer::deleteWord() {
    const std::string& b = line().bytes;
    if (cur_.idx >= b.size()) {
        del();
        return;
    }
    std::size_t i = cur_.idx;
    while (i < b.size() && !isBlank(b[i])) ++i;
    while (i < b.size() && isBlank(b[i])) ++i;
    line().bytes.erase(cur_.idx, i - cur_.idx);
    rewrap(cur_.line);
    keepColumn();
}

} // namespace qx::textedit
