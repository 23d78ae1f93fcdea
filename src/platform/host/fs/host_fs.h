#pragma once
// The only code that touches the real filesystem. Plain host paths in, results out; failures
// come back as errno values, never as exceptions.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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
    std::uint64_t links = 0;
};

// Follows symbolic links; a link that leads nowhere is reported as FileType::Other.
std::optional<FileInfo> stat(const std::string& path, int* err = nullptr);
bool exists(const std::string& path);
// The user running the program may write the file (its permissions and the file system's).
bool userMayWrite(const std::string& path);

// What changes when entries are added, removed or renamed in a directory.
struct DirStamp {
    std::uint64_t device = 0, inode = 0;
    std::int64_t mtimeNs = 0, ctimeNs = 0;
    friend bool operator==(const DirStamp&, const DirStamp&) = default;
};
std::optional<DirStamp> dirStamp(const std::string& path, int* err = nullptr);

struct DirEntry {
    std::string_view name;              // held by the DirEntries it belongs to
    FileType type = FileType::Unknown;  // from the directory itself where it says
};
// Entries with the storage their names are kept in. The two only ever move together, so a
// name is valid for as long as its entries are there.
class DirEntries {
public:
    DirEntries() = default;
    // Keeps a copy of each name; the names given need only be valid during the call.
    explicit DirEntries(std::vector<DirEntry> entries);
    DirEntries(DirEntries&&) noexcept = default;
    DirEntries& operator=(DirEntries&&) noexcept = default;
    DirEntries(const DirEntries&) = delete;
    DirEntries& operator=(const DirEntries&) = delete;

    std::size_t size() const { return list_.size(); }
    bool empty() const { return list_.empty(); }
    const DirEntry& operator[](std::size_t i) const { return list_[i]; }
    const std::vector<DirEntry>& all() const { return list_; }
    auto begin() const { return list_.begin(); }
    auto end() const { return list_.end(); }

private:
    std::vector<DirEntry> list_;
    std::unique_ptr<char[]> names_;
};
// One reading of a directory: its entries in the directory's own order, without "." and "..",
// with the types the directory records, and the info of the entries the reader asked for.
struct DirContents {
    DirEntries entries;
    // Parallel to entries: empty where not asked or gone; no table at all when none was asked.
    std::vector<std::optional<FileInfo>> info;
    std::vector<bool> asked;                   // parallel to entries
};
// Called on the caller's thread for each entry in turn (index, name, type) while the reading
// goes on; says whether to take the entry's info. `name` is valid only during the call.
using OnEntry = std::function<bool(std::size_t, std::string_view, FileType)>;
// Called on the caller's thread once every entry is known (with its name as it stays), while
// the stat calls may still go on.
using AfterRead = std::function<void(const std::vector<DirEntry>&)>;
// Reads a directory. A large one is read on a second thread, so the caller's work on each
// entry overlaps the reading; the info of the entries `onEntry` asks for is taken on a few
// more threads meanwhile. `first`, when given, runs on a thread of its own from the start, and
// no stat call begins before it has ended. Every thread is joined before it returns.
std::optional<DirContents> readDirectory(const std::string& path, const OnEntry& onEntry = {}, int* err = nullptr,
                                         const std::function<void()>& first = {}, const AfterRead& afterRead = {});
// A directory whose entries are looked up by name, one at a time, instead of read whole.
class DirLookup {
public:
    explicit DirLookup(const std::string& dir);
    ~DirLookup();
    DirLookup(const DirLookup&) = delete;
    DirLookup& operator=(const DirLookup&) = delete;
    bool open() const { return fd_ >= 0; }
    // The directory's size in bytes, which grows with its entries on the usual filesystems.
    std::uint64_t sizeBytes() const { return size_; }
    // The type of the entry of that name (a symbolic link followed, one leading nowhere is
    // Other); nothing when there is none.
    std::optional<FileType> type(const std::string& name) const;

private:
    int fd_;
    std::uint64_t size_ = 0;
};

// The type of the entry at a path, as DirLookup::type tells it.
std::optional<FileType> entryType(const std::string& path);

// Stats the named entries of a directory. Large batches are spread over a few threads, all
// joined before it returns; an entry that vanished gets no info.
std::vector<std::optional<FileInfo>> statEntries(const std::string& dir, const std::vector<std::string_view>& names);

// Tells which entries of watched directories changed since it was last asked, so that what was
// read of them may be kept until then. It sees what programs on this machine do through the
// filesystem (creating, removing, renaming, writing, changing times or modes), not writes made
// through a memory mapping, nor changes made through a second link to a file, nor anything on
// a filesystem other machines share; so it watches only local filesystems, and users of it
// keep only what is read of single-linked regular files.
class DirectoryWatch {
public:
    DirectoryWatch() = default;
    ~DirectoryWatch();
    DirectoryWatch(const DirectoryWatch&) = delete;
    DirectoryWatch& operator=(const DirectoryWatch&) = delete;

    // A watch on the directory, or -1 when it cannot be watched (not local, no watches left).
    // The same directory reached by two paths gives the same number; each watch() wants its
    // own unwatch(), except after Gone, when the number is void.
    int watch(const std::string& dir);
    void unwatch(int id);

    enum class Change : std::uint8_t {
        Entry,     // an entry's contents, times or mode: `name` says which
        Names,     // an entry was made, removed or renamed: `name` says which
        Gone,      // the directory itself was removed, moved or unmounted; its watch has ended
        Anything,  // changes were lost: anything may have changed, in every watched directory
    };
    // Calls `seen` for each change noted since the last call, without waiting for any.
    void poll(const std::function<void(int id, Change change, std::string_view name)>& seen);
};

// ---- files
enum class Access { Read, Write, ReadWrite };
int openFile(const std::string& path, Access access, int* err = nullptr); // -1 on failure
int createFile(const std::string& path, int* err = nullptr);              // creates or truncates
// Creates a file that must not exist yet, for the owner only, never through a symbolic link.
int createNewPrivateFile(const std::string& path, int* err = nullptr);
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
