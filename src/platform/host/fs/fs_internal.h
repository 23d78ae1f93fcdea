#pragma once
// What the host filesystem's files share.
#include <sys/stat.h>

#include <cstdint>
#include <optional>

#include "platform/host/fs/host_fs.h"

namespace qx::host::fs {

LocalTime localTimeOf(std::int64_t unixSeconds);
FileInfo infoOf(const struct ::stat& st);
std::optional<FileInfo> statAt(int dirFd, const char* name, int* err);
// The same for an entry of an open directory, asking only for what FileInfo holds.
std::optional<FileInfo> statEntryAt(int dirFd, const char* name);

} // namespace qx::host::fs
