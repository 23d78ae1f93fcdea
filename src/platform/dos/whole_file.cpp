#include "platform/dos/whole_file.h"

#include "platform/dos/dos_errors.h"
#include "platform/host/fs/replace_file.h"

namespace qx::dos {

std::uint16_t replaceWholeFile(Dos& d, std::string_view dosPath, std::string_view bytes) {
    if (const auto host = d.hostPathOf(dosPath)) {
        int err = 0;
        return host::fs::replaceFile(*host, bytes, &err) ? 0 : doserr::fromErrno(err);
    }
    // Nothing to keep: a new file, written through the handles.
    const DosResult created = d.create(dosPath, 0);
    if (!created.ok()) return created.error;
    const int handle = static_cast<int>(created.value);
    const DosResult written = d.write(handle, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    const std::uint16_t closed = d.close(handle);
    if (!written.ok()) return written.error;
    if (written.value != bytes.size()) return doserr::kWriteFault;
    return closed;
}

} // namespace qx::dos
