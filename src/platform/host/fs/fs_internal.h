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

} // namespace qx::host::fs
