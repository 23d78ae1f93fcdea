#include "platform/host/curses/plain_text.h"

#include "platform/host/cp437.h"

namespace qx::host {

std::string plainScreenText(const std::vector<std::uint32_t>& cells, int rows, int cols) {
    if (rows <= 0 || cols <= 0 || cells.size() < static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols)) return {};
    const auto blank = [](std::uint32_t w) {
        const auto c = static_cast<unsigned char>(w & 0xFF);
        return c == ' ' || c == 0 || c == 0xFF;
    };
    std::string text, pending; // pending: the blank lines that count only before more text
    for (int r = 0; r < rows; ++r) {
        const std::size_t first = static_cast<std::size_t>(r) * static_cast<std::size_t>(cols);
        int end = cols;
        while (end > 0 && blank(cells[first + static_cast<std::size_t>(end) - 1])) --end;
        if (end == 0) {
            pending += "\r\n";
            continue;
        }
        text += pending;
        pending.clear();
        for (int c = 0; c < end; ++c) {
            const auto ch = static_cast<unsigned char>(cells[first + static_cast<std::size_t>(c)] & 0xFF);
            text += ch == 0 ? std::string(" ") : cp437Utf8(ch);
        }
        text += "\r\n";
    }
    return text;
}

} // namespace qx::host
