#include "platform/host/cp437.h"

#include <array>
#include <unordered_map>

namespace qx::host {

namespace {

constexpr char32_t kLow[] = U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
constexpr char32_t kHigh[] =
    U"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌"
    U"█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
static_assert(sizeof(kLow) / sizeof(char32_t) == 33, "32 glyphs for the control codes");
static_assert(sizeof(kHigh) / sizeof(char32_t) == 129, "128 glyphs for the upper half");

std::string utf8(char32_t u) {
    std::string s;
    if (u < 0x80) {
        s += static_cast<char>(u);
    } else if (u < 0x800) {
        s += static_cast<char>(0xC0 | (u >> 6));
        s += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        s += static_cast<char>(0xE0 | (u >> 12));
        s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (u >> 18));
        s += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (u & 0x3F));
    }
    return s;
}

struct Tables {
    std::array<char32_t, 256> uni{};
    std::array<std::string, 256> text;
    std::unordered_map<char32_t, unsigned char> back;
    Tables() {
        for (int c = 0; c < 256; ++c) {
            char32_t u = c < 32 ? kLow[c] : c == 127 ? U'⌂' : c < 128 ? char32_t(c) : kHigh[c - 128];
            uni[c] = u;
            text[c] = utf8(u);
            back.emplace(u, static_cast<unsigned char>(c));
        }
        back[U' '] = ' ';
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

} // namespace

char32_t cp437ToUnicode(unsigned char c) { return tables().uni[c]; }
const std::string& cp437Utf8(unsigned char c) { return tables().text[c]; }

unsigned char unicodeToCp437(char32_t u) {
    const auto& b = tables().back;
    auto it = b.find(u);
    return it == b.end() ? '?' : it->second;
}

} // namespace qx::host
