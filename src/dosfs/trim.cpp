// Trimming, filling up, cutting and centring texts.
#include "dosfs/helper_screen.h"
#include "dosfs/strings.h"

namespace qx {

namespace {

char fillChar(std::string_view fill) { return fill.empty() ? ' ' : fill.front(); }

} // namespace

std::string ALLTRIM(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(' ');
    return std::string(s.substr(first, last - first + 1));
}

std::string UNTRIM(std::string_view s, int n, std::string_view fill) {
    if (n <= 0) return {};
    const auto len = static_cast<std::size_t>(n);
    std::string out(s.substr(0, len));
    out.resize(len, fillChar(fill));
    return out;
}

std::string LEFT(std::string_view s, int n) {
    if (n <= 0) return {};
    return std::string(s.substr(0, static_cast<std::size_t>(n)));
}

std::string RIGHT(std::string_view s, int n) {
    if (n <= 0) return {};
    const auto len = static_cast<std::size_t>(n);
    return std::string(len >= s.size() ? s : s.substr(s.size() - len));
}

std::string STRCENTER(std::string_view s, int width, std::string_view fill) {
    if (width == 0) width = helperScreenColumns();
    if (width <= 0) return {};
    const auto w = static_cast<std::size_t>(width);
    if (s.size() > w) return std::string(s.substr((s.size() - w) / 2, w));
    std::string out((w - s.size()) / 2, fillChar(fill));
    out += s;
    out.resize(w, fillChar(fill));
    return out;
}

} // namespace qx
