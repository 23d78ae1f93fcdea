#pragma once
// The text being edited with its cursor: moving through it and changing it, with word wrap
// kept after every change. Nothing here draws or reads keys.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "ui/text_editor_lines.h"

namespace qx::textedit {

class EditBuffer {
public:
    // maxLines: only the first lines of the text, for a text that is only shown. userText: the
    // user's text, each line read by the text rule, plain and new lines in the coding given.
    EditBuffer(std::string_view text, const Layout& layout, bool softBreaks, Break typedBreak,
               std::size_t maxLines = static_cast<std::size_t>(-1),
               const std::optional<Coding>& userText = std::nullopt);

    const LineStore& lines() const { return lines_; }
    Pos cursor() const { return cur_; }
    int cursorColumn() const; // the cursor's column in its line
    // Places the cursor on a line (from 0) at a column, both kept inside the text.
    void moveTo(std::size_t line, int col);

    void left();
    void right();
    void up(std::size_t n = 1);
    void down(std::size_t n = 1);
    void home();
    void end();
    void wordLeft();
    void wordRight();
    void textStart();
    void textEnd();

    // Edits at the cursor. A typed character is a PC character: the line stores it in its
    // coding.
    void type(unsigned char c, bool insert);
    void breakLine();
    void backspace();
    void del();
    void deleteLine();
    void deleteWord();

    std::string text(bool softAsBytes) const { return joinLines(lines_, softAsBytes); }

private:
    Line& line() { return lines_[cur_.line]; }
    std::size_t atColumn(int col) const; // the character of the cursor's line at a column
    void keepColumn() { wantCol_ = cursorColumn(); }
    void rewrap(std::size_t edited) { reflow(lines_, edited, cur_, layout_); }

    LineStore lines_;
    Layout layout_;
    Break typed_;
    Pos cur_;
    int wantCol_ = 0; // the column Up and Down aim for
};

} // namespace qx::textedit
