#include "filemgr/viewer_text.h"

#include <optional>
#include <vector>

#include "platform/host/cp437.h"

namespace qx::viewer {

namespace {

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the sequence a lead byte starts, or 0 for a byte that starts none.
int sequenceLength(unsigned char c) {
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return 2;
    if (c >= 0xE0 && c <= 0xEF) return 3;
    if (c >= 0xF0 && c <= 0xF4) return 4;
    return 0;
}

// The code point of the sequence at `at`, of n bytes; nothing when it is overlong, a
// surrogate or past U+10FFFF.
std::optional<char32_t> decode(std::string_view s, std::size_t at, int n) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[at + i]); };
    for (int i = 1; i < n; ++i)
        if (!continuation(b(static_cast<std::size_t>(i)))) return std::nullopt;
    char32_t u = 0;
    if (n == 2) u = (b(0) & 0x1Fu) << 6 | (b(1) & 0x3Fu);
    if (n == 3) u = (b(0) & 0x0Fu) << 12 | (b(1) & 0x3Fu) << 6 | (b(2) & 0x3Fu);
    if (n == 4) u = (b(0) & 0x07u) << 18 | (b(1) & 0x3Fu) << 12 | (b(2) & 0x3Fu) << 6 | (b(3) & 0x3Fu);
    if ((n == 3 && u < 0x800) || (n == 4 && u < 0x10000) || (u >= 0xD800 && u <= 0xDFFF) || u > 0x10FFFF)
        return std::nullopt;
    return u;
}

unsigned char glyphOf(char32_t u) {
    const unsigned char c = host::unicodeToCp437(u);
    return c == '?' && u != U'?' ? static_cast<unsigned char>(kNoGlyph) : c;
}

} // namespace

std::string shownText(std::string_view bytes) {
    bool high = false;
    for (const char c : bytes) high = high || static_cast<unsigned char>(c) >= 0x80;
    if (!high) return std::string(bytes);

    std::string shown;
    shown.reserve(bytes.size());
    std::size_t i = 0;
    // The end of a character that began before the window.
    for (int k = 0; k < 3 && i < bytes.size() && continuation(static_cast<unsigned char>(bytes[i])); ++k) ++i;
    if (i > 0) shown += kNoGlyph;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        const int n = sequenceLength(c);
        if (n == 0) return std::string(bytes);
        if (i + static_cast<std::size_t>(n) > bytes.size()) {
            // Unfinished at the end: cut by the window, if what is there fits a sequence.
            for (std::size_t k = i + 1; k < bytes.size(); ++k)
                if (!continuation(static_cast<unsigned char>(bytes[k]))) return std::string(bytes);
            shown += kNoGlyph;
            break;
        }
        if (n == 1) {
            shown += static_cast<char>(c);
        } else {
            const auto u = decode(bytes, i, n);
            if (!u) return std::string(bytes);
            shown += static_cast<char>(glyphOf(*u));
        }
        i += static_cast<std::size_t>(n);
    }
    return shown;
}

} // namespace qx::viewer
