// Handles, the system file table, and reading through a buffer.
#include "platform/dos/file_table.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/host/fs/host_fs.h"
#include "platform/machine.h"

namespace qx::dos {

namespace {

// Turns a program's handles into host files in two steps: the handle picks a byte in emulated
// memory, and that byte picks an entry of sft_ with the descriptor, position and read buffer. The
// byte table is looked up in memory on each call, so a program may move or edit it. Reads go
// through the buffer unless large; writes go straight to the host and drop what other entries
// remember of the same file. setUpStandardHandles must run before add, since its devices have to
// land in entries 0 to 2.
constexpr std::size_t kMostFiles = 40;        // FILES=40
constexpr std::size_t kBufferBytes = 64 * 1024;
// 20 ms, during which size64 answers from memory instead of asking the host.
constexpr std::int64_t kSizeTrustedNs = 20'000'000;

} // namespace

FileTable::FileTable(Machine& m, std::uint16_t psp) : m_(m), psp_(psp) {}

FileTable::~FileTable() {
    for (auto& f : sft_)
        if (f && f->fd >= 0) host::fs::closeFile(f->fd);
}

void FileTable::setUpStandardHandles() {
    // System file table entries 0 AUX, 1 CON, 2 PRN, as DOS opens them at boot.
    for (int i = 0; i < 3; ++i) {
        auto f = std::make_unique<OpenFile>();
        f->device = true;
        f->access = 2;
        f->users = 1;
        sft_.push_back(std::move(f));
    }
    const std::uint8_t standard[5] = {1, 1, 1, 0, 2}; // stdin, stdout, stderr, stdaux, stdprn
    const std::uint32_t jft = linear(psp_, 0x18);
    for (int h = 0; h < kHandles; ++h) m_.wb(jft + static_cast<std::uint32_t>(h), h < 5 ? standard[h] : kClosed);
    // Handles 0, 1 and 2 share entry 1, so it starts with three users.
    sft_[1]->users = 3;
    // These three words are the table's size, offset and segment, which tableSize and tableAddress
    // read back.
    m_.ww(linear(psp_, 0x32), kHandles);
    m_.ww(linear(psp_, 0x34), 0x18);
    m_.ww(linear(psp_, 0x36), psp_);
}

std::uint16_t FileTable::add(int fd, std::string hostPath, std::uint8_t access, int& handle) {
    const std::uint32_t jft = tableAddress();
    handle = -1;
    for (int h = 0; h < tableSize(); ++h) {
        if (m_.rb(jft + static_cast<std::uint32_t>(h)) == kClosed) {
            handle = h;
            break;
        }
    }
    std::size_t slot = 0;
    while (slot < sft_.size() && sft_[slot]) ++slot;
    // Both limits are checked before anything is stored, so a refusal leaves both tables as they
    // were. An entry number stays below 40 and can't be mistaken for the closed mark FFh.
    if (handle < 0 || slot >= kMostFiles) {
        host::fs::closeFile(fd);
        return doserr::kTooManyOpenFiles;
    }
    auto f = std::make_unique<OpenFile>();
    f->fd = fd;
    f->hostPath = std::move(hostPath);
    f->access = access;
    f->users = 1;
    // This pair lets changed() recognise the same file opened twice, even under different paths.
    if (const auto info = host::fs::fstat(fd)) {
        f->deviceId = info->device;
        f->inode = info->inode;
    }
    if (slot == sft_.size()) sft_.push_back(std::move(f));
    else sft_[slot] = std::move(f);
    m_.wb(jft + static_cast<std::uint32_t>(handle), static_cast<std::uint8_t>(slot));
    return 0;
}

std::uint16_t FileTable::close(int handle) {
    OpenFile* f = file(handle);
    if (!f) return doserr::kInvalidHandle;
    const std::uint32_t entry = tableAddress() + static_cast<std::uint32_t>(handle);
    const std::uint8_t slot = m_.rb(entry);
    m_.wb(entry, kClosed);
    // Other handles may still share the entry, so the host file closes with the last user. Devices
    // stay in place even then, as their entry numbers are fixed.
    if (--f->users <= 0 && !f->device) {
        host::fs::closeFile(f->fd);
        sft_[slot].reset();
    }
    return 0;
}

std::uint32_t FileTable::size(OpenFile& f) {
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(size64(f), kLargest));
}

std::uint64_t FileTable::size64(OpenFile& f) {
    if (f.device) return 0;
    const std::int64_t now = host::fs::monotonicNowNs();
    if (f.sizeAskedAt < 0 || now - f.sizeAskedAt > kSizeTrustedNs) {
        const auto info = host::fs::fstat(f.fd);
        // A failed query counts as length 0, and is remembered like any other answer.
        f.knownSize = info ? info->size : 0;
        f.sizeAskedAt = now;
    }
    return f.knownSize;
}

std::uint16_t FileTable::read(OpenFile& f, void* buffer, std::uint32_t count, std::uint32_t& done) {
    done = 0;
    if (f.access == 1) return doserr::kAccessDenied;
    if (f.device) return 0;
    auto* out = static_cast<std::uint8_t*>(buffer);
    while (done < count) {
        const std::uint64_t at = f.position;
        // A bufferLength of 0 makes this true for every position, so setting it to 0 is enough to
        // discard the buffer.
        if (at < f.bufferStart || at >= f.bufferStart + f.bufferLength) {
            // Large reads go straight to the caller; small ones through the buffer.
            if (count - done >= kBufferBytes) {
                const long r = host::fs::readAt(f.fd, out + done, count - done, at);
                // Bytes already copied are reported as a success; the error is returned only when
                // nothing was read.
                if (r < 0) return done > 0 ? 0 : doserr::kReadFault;
                done += static_cast<std::uint32_t>(r);
                f.position += static_cast<std::uint32_t>(r);
                return 0;
            }
            f.buffer.resize(kBufferBytes);
            const long r = host::fs::readAt(f.fd, f.buffer.data(), kBufferBytes, at);
            if (r < 0) return done > 0 ? 0 : doserr::kReadFault;
            f.bufferStart = at;
            f.bufferLength = static_cast<std::size_t>(r);
            if (r == 0) return 0; // end of file
        }
        const std::size_t offset = static_cast<std::size_t>(at - f.bufferStart);
        const std::size_t n = std::min<std::size_t>(count - done, f.bufferLength - offset);
        std::memcpy(out + done, f.buffer.data() + offset, n);
        done += static_cast<std::uint32_t>(n);
        f.position += static_cast<std::uint32_t>(n);
        // For a 100-byte file and a request for 200, the first pass copies 100 and drops the short
        // buffer. The second asks the host at position 100, gets 0 bytes and returns with done at
        // 100.
        if (f.bufferLength < kBufferBytes && offset + n == f.bufferLength) {
            // The buffer ended at the end of the file as it was then; look again next time.
            f.bufferLength = 0;
            if (done < count) continue;
        }
    }
    return 0;
}

std::uint16_t FileTable::write(OpenFile& f, const void* buffer, std::uint32_t count, std::uint32_t& done) {
    done = 0;
    if (f.access == 0) return doserr::kAccessDenied;
    if (f.device) {
        done = count;
        return 0;
    }
    changed(f);
    // A write of no bytes sets the file's length to the current position, as DOS programs expect.
    if (count == 0) {
        int err = 0;
        return host::fs::truncate(f.fd, f.position, &err) ? 0 : doserr::fromErrno(err);
    }
    // Keeps the end of the write within kLargest: at position 2147483600 at most 47 bytes go out.
    // The inner minimum stops the subtraction from wrapping when the position is already beyond
    // the limit, where the count becomes 0.
    count = static_cast<std::uint32_t>(std::min<std::uint64_t>(count, kLargest - std::min<std::uint64_t>(f.position, kLargest)));
    const long r = host::fs::writeAt(f.fd, buffer, count, f.position);
    if (r < 0) {
        // A full disk is no error on DOS: the count written tells it.
        if (-r == ENOSPC || -r == EDQUOT) return 0;
        return -r == EROFS ? doserr::kWriteProtected : doserr::kWriteFault;
    }
    done = static_cast<std::uint32_t>(r);
    f.position += done;
    return 0;
}

void FileTable::changed(const OpenFile& f) {
    // The entry written through is among the matches, so its own buffer and length go too.
    for (auto& other : sft_)
        if (other && !other->device && other->inode == f.inode && other->deviceId == f.deviceId) {
            other->bufferLength = 0;
            other->sizeAskedAt = -1;
        }
}

} // namespace qx::dos
