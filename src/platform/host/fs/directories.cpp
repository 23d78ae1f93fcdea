// Directory listings, and stat'ing their entries in batches.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "platform/host/fs/fs_internal.h"
#include "platform/host/fs/host_fs.h"

namespace qx::host::fs {

namespace {

FileType typeOfDirent(unsigned char t) {
    switch (t) {
    case DT_REG: return FileType::Regular;
    case DT_DIR: return FileType::Directory;
    case DT_UNKNOWN:
    case DT_LNK: return FileType::Unknown; // only a stat can tell what it leads to
    default: return FileType::Other;
    }
}

// Below this many entries one thread does all the stat calls.
constexpr std::size_t kParallelFrom = 2048;
constexpr unsigned kMostThreads = 8;

} // namespace

std::optional<std::vector<DirEntry>> listDirectory(const std::string& path, int* err) {
    DIR* dir = ::opendir(path.c_str());
    if (!dir) {
        if (err) *err = errno;
        return std::nullopt;
    }
    std::vector<DirEntry> entries;
    errno = 0;
    while (const dirent* e = ::readdir(dir)) {
        const char* n = e->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
        entries.push_back(DirEntry{n, typeOfDirent(e->d_type)});
    }
    const int e = errno;
    ::closedir(dir);
    if (e != 0) {
        if (err) *err = e;
        return std::nullopt;
    }
    return entries;
}

std::vector<std::optional<FileInfo>> statEntries(const std::string& dir, const std::vector<const std::string*>& names) {
    std::vector<std::optional<FileInfo>> infos(names.size());
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return infos;
    auto work = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) infos[i] = statAt(fd, names[i]->c_str(), nullptr);
    };
    const unsigned hw = std::max(1u, std::thread::hardware_concurrency());
    const unsigned threads = names.size() < kParallelFrom ? 1u : std::min(kMostThreads, hw);
    if (threads <= 1) {
        work(0, names.size());
    } else {
        std::vector<std::thread> pool;
        const std::size_t per = (names.size() + threads - 1) / threads;
        for (unsigned t = 1; t < threads; ++t) {
            const std::size_t from = std::min(names.size(), t * per);
            const std::size_t to = std::min(names.size(), from + per);
            if (from < to) pool.emplace_back(work, from, to);
        }
        work(0, std::min(names.size(), per));
        for (auto& t : pool) t.join();
    }
    ::close(fd);
    return infos;
}

} // namespace qx::host::fs
