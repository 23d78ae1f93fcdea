#pragma once
// The only code that touches the real filesystem. Plain host paths in, results out; failures
// come back as errno values, never as exceptions.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qx::host::fs {

enum class FileType : std::uint8_t { Unknown, Regular, Directory, Other };

// Modification time broken down in local time.
struct LocalTime {
    int year = 1980, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

struct FileInfo {
    FileType type = FileType::Unknown;
    std::uint64_t size = 0;
    std::uint32_t mode = 0;      // permission bits
    bool ownerWritable = false;  // from the mode bits alone, so it holds for root too
    LocalTime modified;
    std::uint64_t device = 0, inode = 0;
};

// Follows symbolic links; a link that leads nowhere is reported as FileType::Other.
std::optional<FileInfo> stat(const std::string& path, int* err = nullptr);
bool exists(const std::string& path);

// What changes when entries are added, removed or renamed in a directory.
struct DirStamp {
    std::uint64_t device = 0, inode = 0;
    std::int64_t mtimeNs = 0, ctimeNs = 0;
    friend bool operator==(const DirStamp&, const DirStamp&) = default;
};
std::optional<DirStamp> dirStamp(const std::string& path, int* err = nullptr);

struct DirEntry {
    std::string name;
    FileType type = FileType::Unknown;  // from the directory itself where it says
};
// The entries of a directory in its own order, without "." and "..", with the types the
// directory records (no stat calls).
std::optional<std::vector<DirEntry>> listDirectory(const std::string& path, int* err = nullptr);
// Stats the named entries of a directory. Large batches are spread over a few threads, all
// joined before it returns; an entry that vanished gets no info.
std::vector<std::optional<FileInfo>> statEntries(const std::string& dir, const std::vector<const std::string*>& names);

// ---- files
enum class Access { Read, Write, ReadWrite };
int openFile(const std::string& path, Access access, int* err = nullptr); // -1 on failure
int createFile(const std::string& path, int* err = nullptr);              // creates or truncates
long readAt(int fd, void* buf, std::size_t n, std::uint64_t offset);      // -errno on failure
long writeAt(int fd, const void* buf, std::size_t n, std::uint64_t offset);
bool truncate(int fd, std::uint64_t length, int* err = nullptr);
std::optional<FileInfo> fstat(int fd, int* err = nullptr);
void closeFile(int fd);
bool setOwnerWritable(const std::string& path, bool writable, int* err = nullptr);

// ---- names
// Fails with EEXIST when newPath exists.
bool renameNoReplace(const std::string& oldPath, const std::string& newPath, int* err = nullptr);
bool removeFile(const std::string& path, int* err = nullptr);
bool makeDirectory(const std::string& path, int* err = nullptr);
bool removeDirectory(const std::string& path, int* err = nullptr);

// ---- volumes and places
struct Space {
    std::uint64_t freeBytes = 0, totalBytes = 0;
};
std::optional<Space> space(const std::string& path, int* err = nullptr);
std::optional<std::string> realPath(const std::string& path);
std::optional<std::string> currentDirectory();
std::optional<std::string> executablePath();

// Joins a directory and a name with one slash.
std::string join(const std::string& dir, const std::string& name);

} // namespace qx::host::fs

namespace qx::host::fs {

// The wall clock that file times are taken from, in nanoseconds since 1970 (UTC).
std::int64_t fileClockNowNs();
// A clock that never jumps, for how long what was read of a file may be trusted; it moves
// in steps of a few milliseconds.
std::int64_t monotonicNowNs();

} // namespace qx::host::fs
