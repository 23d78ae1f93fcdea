#pragma once
// Names that write a number in hexadecimal with upper-case digits, as DOS aliases and the swap
// engine's memory files do.
#include <algorithm>
#include <string_view>

namespace qx::testing {

inline bool upperHexDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

// A memory file's name: eight such digits.
inline bool memoryFileName(std::string_view name) { return name.size() == 8 && upperHexDigits(name); }

} // namespace qx::testing
