/*
 * Turns the characters of a memo field into a block number, and reads the text that starts at such
 * a block piece by piece until its end mark. A blank field yields 0, which the reader refuses, so
 * a caller must handle 0 itself before reading.
 */
#include "platform/table/dbt_memo.h"

#include <algorithm>
#include <array>

namespace qx::table {

std::optional<std::uint32_t> memoBlock(std::string_view field) {
    std::uint64_t n = 0;
    bool digits = false;
    std::size_t i = 0;
    while (i < field.size() && field[i] == ' ') ++i;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
        n = n * 10 + static_cast<std::uint64_t>(field[i] - '0');
        // Tested after each digit, so the 64-bit n can't overflow however long the field is.
        if (n > 0xFFFFFFFFu) return std::nullopt;
        digits = true;
    }
    while (i < field.size() && field[i] == ' ') ++i;
    // Text left over means something other than blanks around one number: "1 2" stops at the 2 and
    // is refused.
    if (i != field.size()) return std::nullopt;
    if (!digits) return 0u;
    // Block 0 is the file's header: no memo starts there.
    if (n == 0) return std::nullopt;
    return static_cast<std::uint32_t>(n);
}

std::optional<std::string> readMemo(const ByteSource& dbt, std::uint32_t block) {
    if (block == 0) return std::nullopt;
    const std::uint64_t start = std::uint64_t{block} * kMemoBlock;
    if (start >= dbt.size()) return std::nullopt;
    std::string text;
    std::array<std::uint8_t, kMemoBlock> chunk{};
    for (std::uint64_t at = start; at < dbt.size(); at += kMemoBlock) {
        // The last piece may be short: in a file of 1300 bytes, block 2 starts at 1024 and gives
        // 276 bytes.
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(kMemoBlock, dbt.size() - at));
        if (!dbt.read(at, std::span(chunk.data(), n))) return std::nullopt;
        // The end mark may straddle two blocks: look again from the last byte of the text so far.
        const std::size_t from = text.empty() ? 0 : text.size() - 1;
        text.append(reinterpret_cast<const char*>(chunk.data()), n);
        const std::size_t end = text.find(std::string_view("\x1A\x1A", 2), from);
        if (end != std::string::npos) {
            text.resize(end);
            return text;
        }
        if (text.size() > kMaxMemoLength) return std::nullopt;
    }
    return std::nullopt;
}

} // namespace qx::table
