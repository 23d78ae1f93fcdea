/*
 * Serves the bytes of a DOS file through an open handle. The length is taken once, at opening, and
 * is what the base class checks each read against. When opening fails the handle is -1 and the
 * size 0.
 */
#include "platform/table/dos_source.h"

#include <limits>

namespace qx::table {

DosFileSource::DosFileSource(Dos& dos, std::string_view path) : dos_(dos) {
    const DosResult r = dos_.open(path, 0);
    if (!r.ok()) return;
    handle_ = static_cast<int>(r.value);
    const auto state = dos_.fileState(handle_);
    // Offsets go to DOS as signed 32-bit seeks, so a file is read only up to 2 GB.
    if (!state || state->length > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) {
        close();
        return;
    }
    size_ = state->length;
}

DosFileSource::~DosFileSource() { close(); }

// Resetting the handle makes a second call, such as the destructor's, do nothing.
void DosFileSource::close() {
    if (handle_ >= 0) dos_.close(handle_);
    handle_ = -1;
    size_ = 0;
}

bool DosFileSource::readInside(std::uint32_t offset, std::span<std::uint8_t> out) const {
    if (handle_ < 0) return false;
    const DosResult at = dos_.seek(handle_, static_cast<std::int32_t>(offset), 0);
    if (!at.ok() || at.value != offset) return false;
    const DosResult got = dos_.read(handle_, out.data(), static_cast<std::uint32_t>(out.size()));
    // A short read counts as a failure, since the caller expects the whole range to be filled.
    return got.ok() && got.value == out.size();
}

} // namespace qx::table
