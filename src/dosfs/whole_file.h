#pragma once
// A whole file read through DOS at once (FREPLACE and FCOMMIT replace one whole).
#include <cstdint>
#include <string>
#include <string_view>

namespace qx {

enum class WholeRead { Read, TooLarge, Unreadable };
// The file's bytes: exactly the size found when it was opened, or TooLarge when that is more
// than `largest`, or Unreadable when it cannot be read that far. A name that does not exist
// reads as the empty text.
WholeRead readWholeFile(std::string_view name, std::uint64_t largest, std::string& bytes);

} // namespace qx
