#pragma once
// The user's text at the boundary. The PC works in bytes of its character set (CP437); the
// user's files, names and terminal are UTF-8. This is the one place that decides how a piece
// of the user's text (a field: an entry's name, one command line, one line of a file) is
// shown on the PC's screen and how typed characters go into it:
//   - a field that is valid UTF-8 and holds a character past ASCII is UTF-8: each character is
//     one cell, shown as its PC glyph (kNoGlyph where the PC has none), and a typed character
//     is stored as its UTF-8 bytes;
//   - a field that is not valid UTF-8 is CP437: one byte a cell, typed characters stored as
//     their PC byte, as the PC has always done;
//   - a field of plain ASCII is either; it takes the coding of its file (CodingVote).
// The bytes of a field are never changed by showing it: what is not edited comes out as it
// went in. Widths, cursor steps and first-letter searches count cells, never bytes; limits
// of the file formats stay in bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qx::usertext {

// Shown for a character of UTF-8 text that the PC's character set does not have.
inline constexpr char kNoGlyph = '\xFE';
// The menu file's password mark; it and the scrambled password after it are not text.
inline constexpr char kPasswordMark = '\xB3';
// Stands for what was left out where a name is shortened to fit (the PC has no ellipsis).
inline constexpr std::string_view kShortened = "...";
// The UTF-8 byte-order mark some editors put at the start of a file.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

enum class Coding : std::uint8_t { Utf8, Cp437 };

bool isAscii(std::string_view s);
// Valid UTF-8 (plain ASCII included): no stray, overlong or surrogate sequence.
bool isUtf8(std::string_view s);

// How a field is read: Utf8 when it is valid UTF-8 past ASCII, Cp437 when it is not valid
// UTF-8, `plain` (its file's coding) when it is plain ASCII.
Coding codingOf(std::string_view field, Coding plain = Coding::Utf8);

// The coding a file (or menu) gives its plain and new fields: Cp437 when it holds fields past
// ASCII and every one of them is CP437; Utf8 otherwise (a new or plain ASCII file too).
class CodingVote {
public:
    void add(std::string_view field);
    void sawByteOrderMark() { utf8_ = true; }
    Coding coding() const { return cp437_ && !utf8_ ? Coding::Cp437 : Coding::Utf8; }

private:
    bool utf8_ = false, cp437_ = false;
};

// The coding of a whole text's plain and new lines: the vote of its lines (ended by CR or LF).
Coding textCoding(std::string_view text);

// The bytes of the character that starts at `at` (at < s.size()): its UTF-8 sequence in a
// Utf8 field (1 for a byte that starts none), always 1 in a CP437 field.
std::size_t charLength(std::string_view s, std::size_t at, Coding coding);
// Where the character before `at` starts (0 < at <= s.size()).
std::size_t charStart(std::string_view s, std::size_t at, Coding coding);
// The PC glyph of the character at `at`.
unsigned char glyphAt(std::string_view s, std::size_t at, Coding coding);
// How many cells the field takes.
std::size_t cellCount(std::string_view s, Coding coding);

// The field as the PC shows it, one glyph byte per cell.
std::string shown(std::string_view field, Coding coding);
std::string shown(std::string_view field); // read by codingOf

// A piece of a line read through a window of bytes (the viewer's): as shown(), except that a
// character cut by the window at either end still counts as UTF-8 and shows as kNoGlyph.
std::string shownPiece(std::string_view bytes);

// The bytes a field stores for a PC character typed into it (a byte of the keyboard's).
std::string typed(unsigned char pc, Coding coding);
// Every byte a PC character, as UTF-8 (DOS names as the host names them).
std::string cp437ToUtf8(std::string_view pcText);
// The PC glyph of a character, kNoGlyph when the PC has none.
unsigned char glyphOf(char32_t u);

// Where a command text's password part starts (its mark), npos when it has none: the last
// mark byte that is not part of a UTF-8 character of the text before it ("ó" is C3 B3).
std::size_t passwordMark(std::string_view command);
// The command text without its password part.
std::string_view withoutPassword(std::string_view command);

// A shown text (one byte a cell) in at most `width` cells: cut in the middle, or from the
// left, with kShortened standing for what was left out.
std::string shortenMiddle(std::string_view shownText, std::size_t width);
std::string shortenLeft(std::string_view shownText, std::size_t width);

} // namespace qx::usertext
