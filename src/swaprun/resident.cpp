// Texts in the resident part.
#include "swaprun/resident.h"

namespace qx::swaprun {

std::string Resident::text(std::uint16_t off, std::size_t max) const {
    std::string s;
    for (std::size_t i = 0; i < max; ++i) {
        const std::uint8_t c = b(static_cast<std::uint16_t>(off + i));
        if (c == 0) break;
        s.push_back(static_cast<char>(c));
    }
    return s;
}

void Resident::setText(std::uint16_t off, std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) setB(static_cast<std::uint16_t>(off + i), static_cast<std::uint8_t>(s[i]));
    setB(static_cast<std::uint16_t>(off + s.size()), 0);
}

} // namespace qx::swaprun
