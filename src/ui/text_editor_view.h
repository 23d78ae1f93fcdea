#pragma once
// The text editor's window: which part of the text it shows, drawn into video memory.
#include <cstddef>

#include "ui/text_editor_buffer.h"
#include "ui/text_editor_lines.h"

namespace qx::textedit {

struct Window {
    int top = 0, left = 0, bottom = 0, right = 0; // inclusive screen corners
    int height() const { return bottom - top + 1; }
    int width() const { return right - left + 1; }
};

class EditView {
public:
    EditView(const Window& window, int attr, int tabWidth) : w_(window), attr_(attr), tab_(tabWidth) {}

    // Shows the cursor's line at a row of the window and its column at a column of it.
    void placeAt(const EditBuffer& buffer, int winRow, int winCol);
    // Scrolls as little as needed to keep the cursor inside the window.
    void follow(const EditBuffer& buffer);
    void scrollLines(long delta, std::size_t lineCount);
    void draw(const LineStore& lines) const;
    void putCursor(const EditBuffer& buffer) const; // the hardware cursor on the text cursor

    std::size_t topLine() const { return topLine_; }
    int leftCol() const { return leftCol_; }
    const Window& window() const { return w_; }

private:
    Window w_;
    int attr_;
    int tab_;
    std::size_t topLine_ = 0;
    int leftCol_ = 0;
};

} // namespace qx::textedit
