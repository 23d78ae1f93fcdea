#pragma once
// The text editor's lines: each line's bytes, the coding they are read in and the break that
// ends it, kept in a gap array so that adding or removing a line near the last edit costs the
// same on any length of text. A line holds at most the line length in columns (blanks may
// hang past it, up to twice the line length), so every per-line step is bounded whatever the
// size of the text. A column is one character: a byte of a CP437 line, a whole character of
// a UTF-8 line (which an edit never cuts); a tab reaches the next tab stop.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/user_text.h"

namespace qx::textedit {

using usertext::Coding;

// The text's own line ends keep their bytes; Soft is a break the editor made by wrapping.
enum class Break : std::uint8_t { None, CrLf, Lf, Cr, Soft };

struct Line {
    std::string bytes;
    Break brk = Break::None;
    Coding coding = Coding::Cp437; // the pieces of a wrapped line share the line's coding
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

// A place in the text: a line and a byte of it (0 to the line's length), always where a
// character starts.
struct Pos {
    std::size_t line = 0;
    std::size_t idx = 0;
    bool operator==(const Pos&) const = default;
};

// Columns a character takes at a column (c is its first byte): a tab reaches the next tab
// stop, every other character one.
inline int cellWidth(unsigned char c, int col, int tabWidth) {
    return c == '\t' ? tabWidth - col % tabWidth : 1;
}
// The bytes of the character at idx, and where the one before idx starts.
inline std::size_t charEnd(std::string_view bytes, std::size_t idx, Coding coding) {
    return idx + usertext::charLength(bytes, idx, coding);
}
inline std::size_t charBefore(std::string_view bytes, std::size_t idx, Coding coding) {
    return usertext::charStart(bytes, idx, coding);
}
// The column at which the character at byte idx of a line starts.
int columnOf(std::string_view bytes, Coding coding, std::size_t idx, int tabWidth);
// The character nearest to a column from the left: the last one starting at or before it, or
// the line's end when the line is shorter.
std::size_t indexAtColumn(std::string_view bytes, Coding coding, int col, int tabWidth);
// Where a line is wrapped: after its last blank before the first character past the line
// length, else at that character; bytes.size() when the line fits.
std::size_t breakPos(std::string_view bytes, Coding coding, const Layout& layout);
// The coding of a line of the user's text (`plain` for plain ASCII), or CP437 when the text is
// the PC's own.
inline Coding lineCoding(std::string_view bytes, const std::optional<Coding>& userText) {
    return userText ? usertext::codingOf(bytes, *userText) : Coding::Cp437;
}

// Inserts one line of text at `at`, wrapped into pieces that fit the line length, all in the
// coding given, the last one ending with `brk`; at most `room` pieces. Returns how many.
std::size_t insertWrapped(LineStore& lines, std::size_t at, std::string_view bytes, Break brk, Coding coding,
                          const Layout& layout, std::size_t room = static_cast<std::size_t>(-1));

// Splits a text into lines at CR LF, LF and CR (and at 8Dh 0Ah when softBreaks says they are
// soft breaks), wrapping lines longer than the line length; no more than maxLines lines. With
// userText each line is read by the text rule, plain ASCII lines taking the coding given.
LineStore loadLines(std::string_view text, const Layout& layout, bool softBreaks,
                    std::size_t maxLines = static_cast<std::size_t>(-1),
                    const std::optional<Coding>& userText = std::nullopt);
// The text again; soft breaks as 8Dh 0Ah, or left out.
std::string joinLines(const LineStore& lines, bool softAsBytes);

// Wraps again after an edit of line `edited`: from the line before it (when that one wraps
// into it) on, as long as line ends move, and for at most a fixed number of lines, so that a
// key costs the same in any paragraph. The cursor keeps its place in the text.
void reflow(LineStore& lines, std::size_t edited, Pos& cursor, const Layout& layout);

// After lines of two codings were joined: the line that holds `ln` (with all its wrapped
// pieces) takes one coding, UTF-8 when the whole of it is valid UTF-8 and CP437 when it is
// not, and is wrapped again in it, so that no character is ever made of bytes of both. The
// cursor keeps its place in the text.
void settleCoding(LineStore& lines, std::size_t ln, Pos& cursor, const Layout& layout);

} // namespace qx::textedit
