// Reading directories, with the caller's work on the entries and their stat calls alongside.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/host/fs/block_reader.h"
#include "platform/host/fs/fs_internal.h"
#include "platform/host/fs/host_fs.h"
#include "platform/host/fs/stat_pool.h"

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

class DirFd {
public:
    explicit DirFd(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~DirFd() {
        if (fd_ >= 0) ::close(fd_);
    }
    DirFd(const DirFd&) = delete;
    DirFd& operator=(const DirFd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

DirEntries::DirEntries(std::vector<DirEntry> entries) : list_(std::move(entries)) {
    std::size_t total = 0;
    for (const auto& e : list_) total += e.name.size() + 1;
    names_ = std::make_unique<char[]>(total == 0 ? 1 : total);
    char* at = names_.get();
    for (auto& e : list_) {
        std::memcpy(at, e.name.data(), e.name.size());
        at[e.name.size()] = 0;
        e.name = std::string_view(at, e.name.size());
        at += e.name.size() + 1;
    }
}

std::optional<DirContents> readDirectory(const std::string& path, const OnEntry& onEntry, int* err,
                                         const std::function<void()>& first, const AfterRead& afterRead) {
    const DirFd dir(path);
    if (dir.get() < 0) {
        if (err) *err = errno;
        return std::nullopt;
    }
    DirContents out;
    std::vector<DirEntry> read; // names in the read blocks until the entries keep them
    BlockReader reader(dir.get());
    {
        StatPool pool(dir.get());
        if (first) pool.after(first);
        std::size_t length = 0;
        while (const char* block = reader.next(length)) {
            for (std::size_t at = 0; at < length;) {
                const auto* d = reinterpret_cast<const dirent64*>(block + at);
                at += d->d_reclen;
                const char* name = d->d_name;
                if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
                const DirEntry e{std::string_view(name), typeOfDirent(d->d_type)};
                const bool asked = onEntry && onEntry(read.size(), e.name, e.type);
                if (asked) pool.add(name, read.size());
                read.push_back(e);
                out.asked.push_back(asked);
            }
        }
        // The stat calls read the names where they were read; the entries take their own copy.
        out.entries = DirEntries(std::move(read));
        if (afterRead && reader.error() == 0) afterRead(out.entries.all());
        // No info taken, no table of it: a large directory read for its names alone.
        if (std::find(out.asked.begin(), out.asked.end(), true) != out.asked.end()) out.info.resize(out.entries.size());
        pool.finish(out.info);
    }
    if (reader.error() != 0) {
        if (err) *err = reader.error();
        return std::nullopt;
    }
    return out;
}

std::vector<std::optional<FileInfo>> statEntries(const std::string& dir, const std::vector<std::string_view>& names) {
    std::vector<std::optional<FileInfo>> infos(names.size());
    const DirFd fd(dir);
    if (fd.get() < 0) return infos;
    std::string copies; // the names, each followed by a NUL
    std::vector<std::size_t> at;
    at.reserve(names.size());
    for (const auto n : names) {
        at.push_back(copies.size());
        copies.append(n);
        copies.push_back(0);
    }
    StatPool pool(fd.get());
    for (std::size_t i = 0; i < names.size(); ++i) pool.add(copies.data() + at[i], i);
    pool.finish(infos);
    return infos;
}

} // namespace qx::host::fs
