#pragma once
// Open files: the program's handle table (the 20 bytes of the PSP that map handles to system
// file table entries) and the system file table itself, with a read buffer per open file.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos/dos_errors.h"
#include "platform/machine.h"


namespace qx::dos {

struct OpenFile {
    int fd = -1;         // host descriptor; -1 for a character device
    bool device = false; // CON, AUX, PRN: reads nothing, takes every write
    std::string hostPath;
    std::uint8_t access = 0; // 0 read, 1 write, 2 both
    std::uint64_t position = 0; // past 2 GB only through the 64-bit seek
    std::uint64_t deviceId = 0, inode = 0;
    int users = 0;
    // Bytes of the file from bufferStart, as last read.
    std::vector<std::uint8_t> buffer;
    std::uint64_t bufferStart = 0;
    std::size_t bufferLength = 0;
    // The file's length as last asked of the host, and when (monotonic nanoseconds).
    std::uint64_t knownSize = 0;
    std::int64_t sizeAskedAt = -1;
};

class FileTable {
public:
    static constexpr int kHandles = 20;
    // Sizes and positions as DOS programs see them stay below 2 GB; the 64-bit seek and length
    // reach the whole of a larger file.
    static constexpr std::uint32_t kLargest = 0x7FFFFFFF;

    FileTable(Machine& m, std::uint16_t psp);
    ~FileTable();

    // Writes the handle table into the PSP: handles 0-4 are the standard devices.
    void setUpStandardHandles();
    // A new handle for an open host file; error 4 when the table is full (fd is then closed).
    std::uint16_t add(int fd, std::string hostPath, std::uint8_t access, int& handle);
    OpenFile* file(int handle) {
        const std::uint8_t* psp = m_.ptr(linear(psp_, 0));
        const int size = std::min(word(psp + 0x32), 255);
        if (handle < 0 || handle >= size) return nullptr;
        const std::uint8_t slot = m_.rb(linear(static_cast<std::uint16_t>(word(psp + 0x36)),
                                               static_cast<std::uint16_t>(word(psp + 0x34))) +
                                        static_cast<std::uint32_t>(handle));
        if (slot >= sft_.size()) return nullptr; // FFh, a closed handle, among them
        return sft_[slot].get();
    }
    std::uint16_t close(int handle);

    std::uint16_t read(OpenFile& f, void* buffer, std::uint32_t count, std::uint32_t& done);
    std::uint16_t write(OpenFile& f, const void* buffer, std::uint32_t count, std::uint32_t& done);
    // The file's length. Asked of the host again once it is a little old, since another
    // program may change the file; our own writes make it old at once.
    std::uint32_t size(OpenFile& f);
    std::uint64_t size64(OpenFile& f);
    // Forgets what was read of the file (all handles), after a write through any of them.
    void changed(const OpenFile& f);

private:
    static constexpr std::uint8_t kClosed = 0xFF;
    // The handle table the PSP points to, and its size (at most 255).
    std::uint32_t tableAddress() const {
        const std::uint32_t p = linear(psp_, 0x34);
        return linear(m_.rw(p + 2), m_.rw(p));
    }
    int tableSize() const {
        const int n = m_.rw(linear(psp_, 0x32));
        return n < 255 ? n : 255;
    }
    static int word(const std::uint8_t* p) { return p[0] | (p[1] << 8); }

    Machine& m_;
    std::uint16_t psp_;
    std::vector<std::unique_ptr<OpenFile>> sft_;
};

} // namespace qx::dos
