#include "dosfs/whole_file.h"

#include "dosfs/dos_access.h"
#include "dosfs/drives.h"
#include "dosfs/files.h"

namespace qx {

WholeRead readWholeFile(std::string_view name, std::uint64_t largest, std::string& bytes) {
    bytes.clear();
    Dos* d = dosfs::currentDos();
    const int handle = FOPEN(name, 0);
    if (!d || handle < 0) return ISFILE(name) ? WholeRead::Unreadable : WholeRead::Read;
    const std::int64_t size = FLEN64(handle);
    if (size < 0) {
        FCLOSE(handle);
        return WholeRead::Unreadable;
    }
    if (static_cast<std::uint64_t>(size) > largest) {
        FCLOSE(handle);
        return WholeRead::TooLarge;
    }
    bytes.resize(static_cast<std::size_t>(size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DosResult r = d->read(handle, bytes.data() + done, static_cast<std::uint32_t>(bytes.size() - done));
        if (!r.ok() || r.value == 0) break;
        done += r.value;
    }
    FCLOSE(handle);
    return done == bytes.size() ? WholeRead::Read : WholeRead::Unreadable;
}

} // namespace qx
