#include "platform/table/byte_source.h"

#include <algorithm>
#include <limits>

namespace qx::table {

std::uint32_t MemorySource::size() const {
    // A DOS file is at most 4 GB long; anything beyond is out of reach, as it would be there.
    return static_cast<std::uint32_t>(std::min<std::size_t>(bytes_.size(), std::numeric_limits<std::uint32_t>::max()));
}

bool MemorySource::readInside(std::uint32_t offset, std::span<std::uint8_t> out) const {
    std::copy_n(bytes_.begin() + offset, out.size(), out.begin());
    return true;
}

} // namespace qx::table
