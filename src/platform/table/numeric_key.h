#pragma once
// Numbers as an NTX index keys them: digit strings of the key's width, so that the order of
// the strings is the order of the numbers.
#include <optional>
#include <string>

namespace qx::table {

// The number as STR(value, width, decimals) gives it, with zeros for the leading blanks; a
// negative number is a comma followed by the nines' complement of its digits (so it sorts
// below every positive key, and larger magnitudes below smaller ones). Nothing when the
// number does not fit the width.
std::optional<std::string> numericKey(double value, int width, int decimals);

} // namespace qx::table
