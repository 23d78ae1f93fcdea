/*
 * Fits, measures and searches byte strings for the list, with list positions counted from 1.
 */
#pragma once
// Text helpers the pick list needs, until the string helpers of dosfs are in the tree.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace qx::pick {

// The result has exactly n bytes unless n is negative: "abc" gives "ab" for 2 and two trailing
// blanks for 5.
inline std::string UNTRIM(std::string_view s, int n) {
    if (n < 0) return {};
    std::string r(s.substr(0, std::min<std::size_t>(s.size(), static_cast<std::size_t>(n))));
    r.resize(static_cast<std::size_t>(n), ' ');
    return r;
}

inline std::string RIGHT(std::string_view s, int n) {
    if (n <= 0) return {};
    // A text shorter than n comes back whole, so the subtraction below cannot wrap.
    const auto k = std::min<std::size_t>(s.size(), static_cast<std::size_t>(n));
    return std::string(s.substr(s.size() - k));
}

inline int AMAXSTRLEN(const std::vector<std::string>& a) {
    std::size_t m = 0;
    for (const auto& t : a) m = std::max(m, t.size());
    return static_cast<int>(m);
}

// Only the first byte of c counts, compared without case to each text's first non-blank; "b" finds
// 2 in {"Abc", " Bcd"}, and 0 means no match.
inline int ATEST(std::string_view c, const std::vector<std::string>& a, int start = 1) {
    if (c.empty() || start < 1) return 0;
    const int want = std::tolower(static_cast<unsigned char>(c[0]));
    for (std::size_t i = static_cast<std::size_t>(start - 1); i < a.size(); ++i) {
        const auto p = a[i].find_first_not_of(' ');
        if (p != std::string::npos && std::tolower(static_cast<unsigned char>(a[i][p])) == want)
            return static_cast<int>(i + 1);
    }
    return 0;
}

} // namespace qx::pick
