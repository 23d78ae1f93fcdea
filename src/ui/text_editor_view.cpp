#include "ui/text_editor_view.h"

#include <algorithm>
#include <string>

#include "console/console.h"

namespace qx::textedit {

void EditView::placeAt(const EditBuffer& buffer, int winRow, int winCol) {
    const Pos c = buffer.cursor();
    const auto row = static_cast<std::size_t>(std::clamp(winRow, 0, w_.height() - 1));
    topLine_ = c.line >= row ? c.line - row : 0;
    leftCol_ = std::max(0, buffer.cursorColumn() - std::clamp(winCol, 0, w_.width() - 1));
    follow(buffer);
}

void EditView::follow(const EditBuffer& buffer) {
    const std::size_t line = buffer.cursor().line;
    const auto h = static_cast<std::size_t>(w_.height());
    if (line < topLine_) topLine_ = line;
    if (line >= topLine_ + h) topLine_ = line - h + 1;
    const int col = buffer.cursorColumn();
    if (col < leftCol_) leftCol_ = col;
    if (col >= leftCol_ + w_.width()) leftCol_ = col - w_.width() + 1;
}

void EditView::scrollLines(long delta, std::size_t lineCount) {
    const long last = static_cast<long>(lineCount) - 1;
    topLine_ = static_cast<std::size_t>(std::clamp(static_cast<long>(topLine_) + delta, 0L, std::max(last, 0L)));
}

void EditView::draw(const LineStore& lines) const {
    const int width = w_.width();
    std::string row(static_cast<std::size_t>(width), ' ');
    for (int r = 0; r < w_.height(); ++r) {
        row.assign(static_cast<std::size_t>(width), ' ');
        const std::size_t ln = topLine_ + static_cast<std::size_t>(r);
        if (ln < lines.size()) {
            const Line& line = lines[ln];
            const std::string& b = line.bytes;
            if (b.find('\t') == std::string::npos && (line.coding == Coding::Cp437 || usertext::isAscii(b))) {
                // One column a byte: the visible part is a plain copy.
                const auto from = static_cast<std::size_t>(leftCol_);
                if (from < b.size()) row.replace(0, std::min(b.size() - from, row.size()), b, from, row.size());
                std::replace(row.begin(), row.end(), '\0', ' '); // a NUL would end the printed text
            } else {
                int col = 0;
                for (std::size_t i = 0; i < b.size() && col < leftCol_ + width; i = charEnd(b, i, line.coding)) {
                    const auto c = usertext::glyphAt(b, i, line.coding);
                    const int cw = cellWidth(c, col, tab_);
                    // A character shows as its glyph, a tab as blanks, a NUL as a blank.
                    const char shown = (c == '\t' || c == 0) ? ' ' : static_cast<char>(c);
                    for (int k = 0; k < cw; ++k, ++col)
                        if (col >= leftCol_ && col < leftCol_ + width) row[static_cast<std::size_t>(col - leftCol_)] = shown;
                }
            }
        }
        PRINT(w_.top + r, w_.left, row, attr_, width);
    }
}

void EditView::putCursor(const EditBuffer& buffer) const {
    const Pos c = buffer.cursor();
    CSRPUT(w_.top + static_cast<int>(c.line - topLine_), w_.left + buffer.cursorColumn() - leftCol_);
}

} // namespace qx::textedit
