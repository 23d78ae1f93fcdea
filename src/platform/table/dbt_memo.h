#pragma once
// The dBASE III memo file (.dbt): 512-byte blocks; block 0 is the header, and each memo text
// starts at the block its record names and runs up to the end mark 1Ah 1Ah.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/table/byte_source.h"

namespace qx::table {

inline constexpr std::uint32_t kMemoBlock = 512;
// Longer texts are taken for damage: the help panel shows far less, and no memo of ours is
// near it.
inline constexpr std::uint32_t kMaxMemoLength = 1u << 20;

// The block number a memo field holds; 0 for a blank field (no text); nothing when the field
// holds anything but blanks around digits, or names block 0 (the header).
std::optional<std::uint32_t> memoBlock(std::string_view field);

// The text that starts at `block`, without its end mark; nothing when the block is the header
// or lies outside the file, or the text has no end mark inside the file.
std::optional<std::string> readMemo(const ByteSource& dbt, std::uint32_t block);

} // namespace qx::table
