// Counting, finding and replacing characters.
#include <algorithm>

#include "dosfs/strings.h"

namespace qx {

int CHRCOUNT(char c, std::string_view s) { return static_cast<int>(std::count(s.begin(), s.end(), c)); }

int CHRCOUNT(std::string_view c, std::string_view s) { return c.empty() ? 0 : CHRCOUNT(c.front(), s); }

bool CHRFOUND(std::string_view a, std::string_view b) {
    if (a.empty() || b.empty()) return false;
    return std::all_of(a.begin(), a.end(), [b](char ch) { return b.find(ch) != std::string_view::npos; });
}

std::string CHRSWAP(std::string_view s, std::string_view c, std::string_view r) {
    std::string out(s);
    if (c.empty()) return out;
    if (r.empty()) {
        std::erase(out, c.front());
    } else {
        std::replace(out.begin(), out.end(), c.front(), r.front());
    }
    return out;
}

int ATLAST(char c, std::string_view s) {
    const auto at = s.rfind(c);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

int ATLAST(std::string_view c, std::string_view s) { return c.empty() ? 0 : ATLAST(c.front(), s); }

int OCCURENCE(std::string_view x, std::string_view s) {
    if (x.empty()) return 0;
    int count = 0;
    for (auto at = s.find(x); at != std::string_view::npos; at = s.find(x, at + 1)) ++count;
    return count;
}

} // namespace qx
