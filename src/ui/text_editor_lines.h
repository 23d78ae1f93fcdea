#pragma once
// The text editor's lines: each line's bytes and the break that ends it, kept in a gap array
// so that adding or removing a line near the last edit costs the same on any length of text.
// A line holds at most the line length in columns (blanks may hang past it, up to twice the
// line length), so every per-line step is bounded whatever the size of the text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qx::textedit {

// The text's own line ends keep their bytes; Soft is a break the editor made by wrapping.
enum class Break : std::uint8_t { None, CrLf, Lf, Cr, Soft };

struct Line {
    std::string bytes;
    Break brk = Break::None;
};

// The bytes a break stands for in a returned text.
std::string_view breakBytes(Break b, bool softAsBytes);

class LineStore {
public:
    std::size_t size() const { return v_.size() - (ge_ - gs_); }
    Line& operator[](std::size_t i) { return v_[i < gs_ ? i : i + (ge_ - gs_)]; }
    const Line& operator[](std::size_t i) const { return v_[i < gs_ ? i : i + (ge_ - gs_)]; }
    void insert(std::size_t i, Line line);
    void erase(std::size_t i);
    void push_back(Line line) { insert(size(), std::move(line)); }

private:
    void moveGap(std::size_t i);
    std::vector<Line> v_;
    std::size_t gs_ = 0, ge_ = 0; // the gap: [gs_, ge_) of v_
};

struct Layout {
    int lineLength = 80;
    int tabWidth = 4;
};

// A place in the text: a line and a byte of it (0 to the line's length).
struct Pos {
    std::size_t line = 0;
    std::size_t idx = 0;
    bool operator==(const Pos&) const = default;
};

// Columns a byte takes at a column: a tab reaches the next tab stop, every other byte one.
inline int cellWidth(unsigned char c, int col, int tabWidth) {
    return c == '\t' ? tabWidth - col % tabWidth : 1;
}
// The column at which byte idx of a line starts.
int columnOf(std::string_view bytes, std::size_t idx, int tabWidth);
// The byte nearest to a column from the left: the last byte starting at or before it, or the
// line's end when the line is shorter.
std::size_t indexAtColumn(std::string_view bytes, int col, int tabWidth);
// Where a line is wrapped: after its last blank before the first byte past the line length,
// else at that byte (not inside a UTF-8 sequence when that can be helped); bytes.size()
// when the line fits.
std::size_t breakPos(std::string_view bytes, const Layout& layout);

// Splits a text into lines at CR LF, LF and CR (and at 8Dh 0Ah when softBreaks says they are
// soft breaks), wrapping lines longer than the line length; no more than maxLines lines.
LineStore loadLines(std::string_view text, const Layout& layout, bool softBreaks,
                    std::size_t maxLines = static_cast<std::size_t>(-1));
// The text again; soft breaks as 8Dh 0Ah, or left out.
std::string joinLines(const LineStore& lines, bool softAsBytes);

// Wraps again after an edit of line `edited`: from the line before it (when that one wraps
// into it) on, as long as line ends move, and for at most a fixed number of lines, so that a
// key costs the same in any paragraph. The cursor keeps its place in the text.
void reflow(LineStore& lines, std::size_t edited, Pos& cursor, const Layout& layout);

} // namespace qx::textedit
