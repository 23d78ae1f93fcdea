#pragma once
// The DOS kernel of the emulated PC over the host filesystem: file handles, directory search
// with the disk transfer area, drives and current directories, free space, version, time of
// day, the memory arena with the program's PSP and environment, and fault injection for tests.
// Each service follows its INT 21h function; results carry the DOS error code (0 = success).
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos_errors.h"
#include "platform/dos/drive_map.h"
#include "platform/dos/memory_arena.h"
#include "platform/dos/replace_types.h"
#include "platform/host/fs/replace_file.h"
#include "platform/host/fs/save_names.h"
#include "platform/machine.h"

namespace qx {

namespace dos {
class NameCache;
class FileTable;
class Searches;
class Paths;
class Faults;
class Replacements;
} // namespace dos

struct DosConfig {
    dos::DriveMap drives = dos::DriveMap::rootOnly();
    // The host directory that stands in for the program's directory (QUILLOX_HOME); without
    // it, the directory of the running executable.
    std::optional<std::string> home;
    // The command processor as the host names it (COMSPEC, else SHELL, else /bin/sh).
    std::string comspec = "/bin/sh";
    // Host directories for temporary files, best first: the environment's TEMP names the
    // first that lies on a drive.
    std::vector<std::string> tempDirectories{"/tmp"};
    // The host directory current at boot; without it, the host's current directory.
    std::optional<std::string> startDirectory;
    std::uint16_t programParagraphs = 0x4000; // the program's own block (256 KB)
    std::uint16_t version = 0x0005; // the version DOS answers: AL major, AH minor

    static DosConfig fromSettings(const MachineSettings& settings);

    // The host directory that stands in for the program's directory, and why it cannot
    // ("home directory DIR does not exist", "home directory DIR is on no drive"), or the empty
    // text when it can: it must be a directory that lies on a drive. Tested before anything is
    // drawn, since a home elsewhere would make the menu work in another directory than the one
    // the quillox script reads thetemp.bat from.
    std::string homeDirectory() const;
    std::string homeProblem() const;
};

// A DOS call's result: a number (a handle, a count, a position) and the error code.
struct DosResult {
    std::uint32_t value = 0;
    std::uint16_t error = 0;
    bool ok() const { return error == 0; }
};

class Dos {
public:
    Dos(Machine& machine, DosConfig config);
    ~Dos();
    Dos(const Dos&) = delete;
    Dos& operator=(const Dos&) = delete;

    // The DOS the dosfs functions work on (see DosScope); null when none is booted.
    static Dos* current();
    static void setCurrent(Dos* dos);

    Machine& machine() { return m_; }
    const DosConfig& config() const { return config_; }

    // ---- drives (drive numbers: 0 = A for 0Eh and 19h; 0 = default, 1 = A for the rest)
    int currentDrive() const;      // 19h
    int selectDrive(int drive);    // 0Eh: returns the number of drive letters
    struct AllocationInfo {
        std::uint8_t media, sectorsPerCluster;
        std::uint16_t bytesPerSector, clusters;
    };
    std::optional<AllocationInfo> allocationInfo(int drive); // 1Ch; nothing for an invalid drive
    struct FreeSpace {
        // Cluster counts are 32 bits wide, so large host volumes are not cut at 2 GB here;
        // callers clamp the product.
        std::uint32_t sectorsPerCluster, bytesPerSector, availableClusters, totalClusters;
    };
    std::optional<FreeSpace> freeSpace(int drive); // 36h
    std::uint16_t setLogicalDrive(int drive);      // 440Fh
    int logicalDrive(int drive);                   // 440Eh: the letter last set for it, 0 if none

    // ---- directories
    std::uint16_t currentDirectory(int drive, std::string& path); // 47h: no leading backslash
    std::uint16_t changeDirectory(std::string_view path);        // 3Bh
    // The same without the 63 characters DOS keeps of a current directory, for the shell's own
    // walks through deep trees; a DOS program asking for such a directory gets its first 63.
    std::uint16_t changeDirectory(std::string_view path, bool anyLength);
    std::uint16_t makeDirectory(std::string_view path);          // 39h
    std::uint16_t removeDirectory(std::string_view path);        // 3Ah

    // ---- disk transfer area and directory search
    void setDta(FarPtr dta) { dta_ = dta; } // 1Ah
    FarPtr dta() const { return dta_; }     // 2Fh
    std::uint16_t findFirst(std::string_view mask, std::uint16_t attributes); // 4Eh
    std::uint16_t findNext();                                                 // 4Fh
    // The names of the entries find first and next would deliver, in their order, with their
    // attribute bits but the read-only one, taken without looking at each entry.
    std::uint16_t findNames(std::string_view mask, std::uint16_t attributes,
                            const std::function<void(std::string_view name, std::uint8_t attribute)>& each);
    // Lets go of what was read of large directories and of the searches through them, keeping
    // the DOS names given: a list of many files that was left gives its memory back.
    void letGoOfLargeDirectories();

    // ---- files
    DosResult open(std::string_view path, std::uint8_t mode);            // 3Dh
    DosResult create(std::string_view path, std::uint16_t attributes);   // 3Ch
    // 5Bh: fails with 80 when the name exists; the host file is the owner's alone.
    DosResult createNew(std::string_view path, std::uint16_t attributes);
    DosResult read(int handle, void* buffer, std::uint32_t count);       // 3Fh
    DosResult write(int handle, const void* buffer, std::uint32_t count); // 40h; 0 bytes truncates
    DosResult seek(int handle, std::int32_t offset, int origin);         // 42h
    std::uint16_t close(int handle);                                     // 3Eh
    // The position and length of an open file, as its system file table entry holds them
    // (INT 2Fh AX=1216h); nothing for a handle that is not open.
    struct FileState {
        std::uint32_t position, length;
    };
    std::optional<FileState> fileState(int handle);
    // The whole of a file past 2 GB, for the shell's own readers: a seek to any position and
    // the full length. DOS programs see positions through seek, which stays below 2 GB.
    struct Position64 {
        std::uint64_t value = 0;
        std::uint16_t error = 0;
        bool ok() const { return error == 0; }
    };
    Position64 seek64(int handle, std::int64_t offset, int origin);
    std::optional<std::uint64_t> length64(int handle);
    // Whether the path can name a file: an existing regular file, or a new name that create
    // would make in an existing directory (no wildcard, no character DOS keeps out of names).
    bool namesFile(std::string_view path);
    std::uint16_t remove(std::string_view path);                         // 41h
    std::uint16_t rename(std::string_view from, std::string_view to);    // 56h: fails if `to` exists
    DosResult attributes(std::string_view path);                         // 4300h
    // An existing regular file that may not be written: read-only to DOS, or not writable by
    // the user running the program (most of /etc for a normal user).
    bool readOnlyFile(std::string_view path);

    // ---- a file replaced whole (dos_replace.cpp). The new contents are written through a
    // handle to a temporary file beside the file, and take its place all at once when the
    // replacement is committed, or never: a program killed at any moment leaves the old file
    // or the new one, whole, and a later start removes what the save left (clearLeftovers).
    using Identity = host::fs::FileIdentity;
    // The identity of the file a path names (through a symbolic link); nothing when none.
    std::optional<Identity> identity(std::string_view path);
    using ReplaceOptions = dos::ReplaceOptions;
    // The handle the new contents are written to; the path need not exist yet. A symbolic
    // link another user could have made, or could change, is refused with kRefusedLink.
    DosResult beginReplace(std::string_view path, ReplaceOptions options = {});
    using CommitOptions = dos::CommitOptions;
    using Committed = dos::Committed;
    // Flushes the new contents and puts them in place; the handle is closed either way.
    Committed commitReplace(int handle, const CommitOptions& options = {});
    // Drops the new contents; so does closing the handle.
    void abandonReplace(int handle);
    // Removes the temporary files that saves killed on their way left in a directory; the
    // copies of interrupted rewrites in place are kept and returned.
    std::vector<host::fs::InterruptedSave> clearLeftovers(std::string_view directory);
    // Whether other users may add, remove or rename files in the directory.
    bool othersMayWrite(std::string_view directory);

    // ---- time, version, process
    struct TimeOfDay {
        int hour, minute, second, hundredths;
    };
    TimeOfDay timeOfDay() const; // 2Ch
    struct Date {
        int year, month, day, weekday;
    };
    Date date() const;                                      // 2Ah
    std::uint16_t version() const { return config_.version; }     // 30h: AL major, AH minor
    int majorVersion() const { return config_.version & 0xFF; }
    std::uint16_t psp() const { return psp_; }                  // 62h
    std::uint16_t environmentSegment() const;                   // PSP:2Ch
    dos::MemoryArena& memory() { return *arena_; }

    // Room in the program's own data area, the same for the same tag for the whole run.
    FarPtr reserveProgramData(std::string_view tag, std::uint16_t bytes);

    // ---- the INT 21h entry: serves the function in AH with the registers of the call
    void int21(Regs& r);

    // ---- load and execute, terminate (dos_exec.cpp)
    // 4B00h: runs a program with a DOS command tail (its length byte left off); the program
    // is a DOS path or a host path. Returns the DOS error code: 3 when the host cannot find
    // it, 5 when it may not run it, 11 for anything else. The child's end reaches DOS as the
    // terminations it would have seen, through INT 21h so that hooks count them: after
    // "/c command" two 4Ch calls with the child's exit status (the program, then the command
    // processor), after an interactive run one, after a signal none (4Dh then answers 0100h).
    std::uint16_t exec(std::string_view program, std::string_view tail);
    // 4Ch: from a program DOS runs, its end; from the program itself, the end of the program
    // with the code as its exit status: the handler (a test's observer) is told, then
    // ShellEnd is thrown.
    void setTerminateHandler(std::function<void(int code)> handler) { on_terminate_ = std::move(handler); }
    void terminate(std::uint8_t code);
    std::uint16_t returnCode() const { return return_code_; } // 4Dh: AH type, AL code

    // ---- what the program must not leave behind if it ends by a signal or a fatal error
    // A file that is removed then (the swap engine's memory file), until it is removed
    // through DOS; an empty path forgets it.
    void removeAtFatalEnd(std::string_view path);
    // The fatal end of the program after a child ran: what the child left running in its
    // process group and in the terminal's foreground is hung up, and the file is removed.
    void hangUpChildren();

    // ---- names: what a DOS path is on the host, and back
    std::optional<std::string> hostPathOf(std::string_view dosPath);       // an existing entry
    // The same for an entry that may not exist yet: the host path a new file there would get.
    std::optional<std::string> hostPathNamed(std::string_view dosPath);
    std::optional<std::string> dosPathOf(const std::string& hostPath);     // an existing entry
    // How many times a directory was read whole to name its entries.
    std::size_t directoryReadings() const;

    // ---- fault injection for tests: the next such operation on the path fails. The path is
    // a host path (starting with "/") or a DOS path; for a rename, either name matches. For a
    // replacement: Create its start, Write its writes, Close the flush, Link the backup (on
    // the backup's path), Rename the final step (on the file's or the conflict's path).
    enum class Operation { Create, Open, Read, Write, Close, Rename, Delete, Link };
    // Short: half the bytes, as on a full disk (reads and writes only)
    enum class WriteFailure { Error, Short };
    void failNext(Operation op, const std::string& path, WriteFailure how = WriteFailure::Error);

private:
    void layOutMemory();
    void installDosVectors();
    std::string programDosPath();
    std::string comspecDosPath();
    std::string tempDosPath(); // the first temporary directory on a drive, or empty
    std::string dosPathOfHostFile(const std::string& hostPath); // empty when off the drives

    struct InstalledVector {
        std::uint8_t number;
        FarPtr entry, previous;
    };

    Machine& m_;
    DosConfig config_;
    std::vector<InstalledVector> vectors_;
    std::unique_ptr<dos::MemoryArena> arena_;
    std::unique_ptr<dos::NameCache> names_;
    std::unique_ptr<dos::Paths> paths_;
    std::unique_ptr<dos::FileTable> files_;
    std::unique_ptr<dos::Searches> searches_;
    std::unique_ptr<dos::Faults> faults_;
    std::unique_ptr<dos::Replacements> replacements_;
    std::uint16_t psp_ = 0;
    FarPtr dta_{};
    std::array<int, 26> logical_{};
    std::map<std::string, FarPtr, std::less<>> reserved_;
    std::uint32_t dataNext_ = 0; // next free byte of the program's data area (linear)
    std::uint16_t return_code_ = 0;
    int exec_depth_ = 0;
    std::function<void(int)> on_terminate_;
};

// Boots DOS on a machine and makes it current for the dosfs functions while it lives.
class DosScope {
public:
    // Without a configuration, the one the machine's settings give.
    explicit DosScope(Machine& machine);
    DosScope(Machine& machine, DosConfig config);
    ~DosScope();
    DosScope(const DosScope&) = delete;
    DosScope& operator=(const DosScope&) = delete;
    Dos& dos() { return *dos_; }

private:
    std::unique_ptr<Dos> dos_;
    Dos* previous_;
};

} // namespace qx
