// Measures and searches over arrays.
#include <algorithm>

#include "dosfs/strings.h"

namespace qx {

namespace {

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

} // namespace

int AMAX(const std::vector<int>& array) {
    return array.empty() ? 0 : *std::max_element(array.begin(), array.end());
}

double AMAX(const std::vector<double>& array) {
    return array.empty() ? 0.0 : *std::max_element(array.begin(), array.end());
}

int AMAXSTRLEN(const std::vector<std::string>& array) {
    std::size_t longest = 0;
    for (const auto& s : array) longest = std::max(longest, s.size());
    return static_cast<int>(longest);
}

int ATEST(char c, const std::vector<std::string>& array, int start) {
    return ATEST(c, array.size(), [&array](std::size_t i) { return std::string_view(array[i]); }, start);
}

int ATEST(char c, std::size_t count, const std::function<std::string_view(std::size_t)>& element, int start) {
    if (start < 1) start = 1;
    const char want = upper(c);
    for (std::size_t i = static_cast<std::size_t>(start) - 1; i < count; ++i) {
        const std::string_view e = element(i);
        const auto at = e.find_first_not_of(' ');
        if (at != std::string_view::npos && upper(e[at]) == want) return static_cast<int>(i) + 1;
    }
    return 0;
}

int ATEST(std::string_view c, const std::vector<std::string>& array, int start) {
    return c.empty() ? 0 : ATEST(c.front(), array, start);
}

} // namespace qx
