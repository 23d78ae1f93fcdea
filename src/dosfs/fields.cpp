// Delimited fields, digit grouping, bit tests and list items held in a text.
#include <cctype>

#include "dosfs/strings.h"

namespace qx {

namespace {

constexpr auto npos = std::string_view::npos;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Field n of a list separated by d.
std::string separatedField(std::string_view s, char d, int n) {
    std::size_t start = 0;
    for (int field = 1; field < n; ++field) {
        const auto at = s.find(d, start);
        if (at == npos) return {};
        start = at + 1;
    }
    const auto end = s.find(d, start);
    return std::string(s.substr(start, end == npos ? npos : end - start));
}

// The text after the n-th open up to the next close (or the end).
std::string afterNth(std::string_view s, char open, char close, int n) {
    std::size_t at = npos;
    std::size_t from = 0;
    for (int i = 0; i < n; ++i) {
        at = s.find(open, from);
        if (at == npos) return {};
        from = at + 1;
    }
    const auto end = s.find(close, from);
    return std::string(s.substr(from, end == npos ? npos : end - from));
}

// The n-th field enclosed in a pair of d; the opening d of the first field may be left out.
std::string enclosedField(std::string_view s, char d, int n) {
    std::string text;
    if (s.empty() || s.front() != d) text.push_back(d);
    text += s;
    std::size_t from = 0;
    for (int i = 0; i < 2 * n - 1; ++i) {
        const auto at = text.find(d, from);
        if (at == npos) return {};
        from = at + 1;
    }
    const auto end = text.find(d, from);
    return text.substr(from, end == npos ? npos : end - from);
}

} // namespace

std::string STREXTRACT(std::string_view s, std::string_view d, int n) {
    if (n < 1) return {};
    if (d.empty()) return n == 1 ? std::string(s) : std::string();
    if (d.size() == 1) return separatedField(s, d[0], n);
    if (d[0] == d[1]) return enclosedField(s, d[0], n);
    return afterNth(s, d[0], d[1], n);
}

std::string COMMA(std::string_view s) {
    auto point = s.find('.');
    if (point == npos) point = s.size();
    std::size_t first = point;
    while (first > 0 && isDigit(s[first - 1])) --first;
    const std::string_view digits = s.substr(first, point - first);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + (s.size() - point));
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    out += s.substr(point);
    return out;
}

bool(TEST)(long a, long b) { return (a & b) != 0; }

std::string GETNUM(std::string& s, bool bar) {
    const char separator = bar ? '|' : (s.find('+') != std::string::npos ? '+' : '/');
    const auto at = s.find(separator);
    std::string item = s.substr(0, at);
    s = at == std::string::npos ? std::string() : s.substr(at + 1);
    return item;
}

} // namespace qx
