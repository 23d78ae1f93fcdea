#include "platform/user_text.h"

#include <optional>

#include "platform/host/cp437.h"

namespace qx::usertext {

namespace {

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }
unsigned char byteAt(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

// The length of the sequence a lead byte starts, or 0 for a byte that starts none.
std::size_t sequenceLength(unsigned char c) {
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return 2;
    if (c >= 0xE0 && c <= 0xEF) return 3;
    if (c >= 0xF0 && c <= 0xF4) return 4;
    return 0;
}

// The code point of the sequence of n bytes at `at`; nothing when it is cut short, overlong, a
// surrogate or past U+10FFFF.
std::optional<char32_t> decode(std::string_view s, std::size_t at, std::size_t n) {
    if (n == 0 || at + n > s.size()) return std::nullopt;
    const unsigned char lead = byteAt(s, at);
    if (n == 1) return lead;
    for (std::size_t i = 1; i < n; ++i)
        if (!continuation(byteAt(s, at + i))) return std::nullopt;
    char32_t u = lead & (0x7Fu >> n);
    for (std::size_t i = 1; i < n; ++i) u = u << 6 | (byteAt(s, at + i) & 0x3Fu);
    if ((n == 3 && u < 0x800) || (n == 4 && u < 0x10000) || (u >= 0xD800 && u <= 0xDFFF) || u > 0x10FFFF)
        return std::nullopt;
    return u;
}

// The length of the valid character at `at`, or 0.
std::size_t validLength(std::string_view s, std::size_t at) {
    const std::size_t n = sequenceLength(byteAt(s, at));
    return decode(s, at, n) ? n : 0;
}

// Appends the glyphs of valid UTF-8 text.
void appendGlyphs(std::string& out, std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = validLength(s, i);
        out += static_cast<char>(n == 1 ? byteAt(s, i) : glyphOf(*decode(s, i, n)));
        i += n;
    }
}

} // namespace

bool isAscii(std::string_view s) {
    for (const char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

bool isUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        if (byteAt(s, i) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t n = validLength(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

Coding codingOf(std::string_view field, Coding plain) {
    if (isAscii(field)) return plain;
    return isUtf8(field) ? Coding::Utf8 : Coding::Cp437;
}

void CodingVote::add(std::string_view field) {
    if (isAscii(field)) return;
    (isUtf8(field) ? utf8_ : cp437_) = true;
}

Coding textCoding(std::string_view text) {
    CodingVote vote;
    if (text.rfind(kByteOrderMark, 0) == 0) vote.sawByteOrderMark();
    while (!text.empty()) {
        const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
        vote.add(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return vote.coding();
}

std::size_t charLength(std::string_view s, std::size_t at, Coding coding) {
    if (coding == Coding::Cp437) return 1;
    const std::size_t n = validLength(s, at);
    return n == 0 ? 1 : n;
}

std::size_t charStart(std::string_view s, std::size_t at, Coding coding) {
    if (coding == Coding::Cp437 || at == 0) return at == 0 ? 0 : at - 1;
    for (std::size_t back = 2; back <= 4 && back <= at; ++back)
        if (validLength(s, at - back) == back) return at - back;
    return at - 1;
}

unsigned char glyphAt(std::string_view s, std::size_t at, Coding coding) {
    const unsigned char b = byteAt(s, at);
    if (coding == Coding::Cp437 || b < 0x80) return b;
    const std::size_t n = validLength(s, at);
    return n == 0 ? b : glyphOf(*decode(s, at, n));
}

std::size_t cellCount(std::string_view s, Coding coding) {
    if (coding == Coding::Cp437) return s.size();
    std::size_t cells = 0;
    for (std::size_t i = 0; i < s.size(); i += charLength(s, i, coding)) ++cells;
    return cells;
}

std::string shown(std::string_view field, Coding coding) {
    if (coding == Coding::Cp437 || isAscii(field)) return std::string(field);
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); i += charLength(field, i, coding)) out += static_cast<char>(glyphAt(field, i, coding));
    return out;
}

std::string shown(std::string_view field) { return shown(field, codingOf(field)); }

std::string shownPiece(std::string_view bytes) {
    if (isAscii(bytes)) return std::string(bytes);
    // The end of a character that began before the window, and the start of one the window
    // cut off: each shows as one cell when the rest is UTF-8.
    std::size_t from = 0;
    while (from < 3 && from < bytes.size() && continuation(byteAt(bytes, from))) ++from;
    std::size_t to = bytes.size();
    for (std::size_t back = 1; back <= 3 && back <= bytes.size() - from; ++back) {
        const std::size_t at = bytes.size() - back;
        const std::size_t n = sequenceLength(byteAt(bytes, at));
        if (n > back) {
            to = at;
            break;
        }
        if (!continuation(byteAt(bytes, at))) break;
    }
    const std::string_view middle = bytes.substr(from, to - from);
    const std::string_view cut = bytes.substr(to);
    bool cutFits = true;
    for (std::size_t i = 1; i < cut.size(); ++i) cutFits = cutFits && continuation(byteAt(cut, i));
    if (!isUtf8(middle) || !cutFits) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size());
    if (from > 0) out += kNoGlyph;
    appendGlyphs(out, middle);
    if (!cut.empty()) out += kNoGlyph;
    return out;
}

std::string typed(unsigned char pc, Coding coding) {
    if (coding == Coding::Cp437 || pc < 0x80) return std::string(1, static_cast<char>(pc));
    return host::cp437Utf8(pc);
}

std::string cp437ToUtf8(std::string_view pcText) {
    std::string out;
    out.reserve(pcText.size());
    for (const char c : pcText) out += typed(static_cast<unsigned char>(c), Coding::Utf8);
    return out;
}

unsigned char glyphOf(char32_t u) {
    const unsigned char c = host::unicodeToCp437(u);
    return c == '?' && u != U'?' ? static_cast<unsigned char>(kNoGlyph) : c;
}

std::size_t passwordMark(std::string_view command) {
    std::size_t at = command.rfind(kPasswordMark);
    while (at != std::string_view::npos) {
        bool inside = false;
        for (std::size_t back = 1; back <= 3 && back <= at && !inside; ++back) {
            const std::size_t lead = at - back;
            inside = validLength(command, lead) > back && isUtf8(command.substr(0, lead));
        }
        if (!inside) return at;
        at = at == 0 ? std::string_view::npos : command.rfind(kPasswordMark, at - 1);
    }
    return std::string_view::npos;
}

std::string_view withoutPassword(std::string_view command) {
    return command.substr(0, std::min(passwordMark(command), command.size()));
}

std::string shortenMiddle(std::string_view shownText, std::size_t width) {
    if (shownText.size() <= width) return std::string(shownText);
    if (width <= kShortened.size()) return std::string(shownText.substr(0, width));
    const std::size_t keep = width - kShortened.size();
    const std::size_t head = (keep + 1) / 2, tail = keep - head;
    return std::string(shownText.substr(0, head)) + std::string(kShortened) +
           std::string(shownText.substr(shownText.size() - tail));
}

std::string shortenLeft(std::string_view shownText, std::size_t width) {
    if (shownText.size() <= width) return std::string(shownText);
    if (width <= kShortened.size()) return std::string(shownText.substr(shownText.size() - width));
    return std::string(kShortened) + std::string(shownText.substr(shownText.size() - (width - kShortened.size())));
}

} // namespace qx::usertext
