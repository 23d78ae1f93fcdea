// Reading a directory's blocks, the later ones on a second thread.
#include "platform/host/fs/block_reader.h"

#include <dirent.h>

#include <cerrno>

namespace qx::host::fs {

namespace {

// Each read fills one block of some 1,500 entries.
constexpr std::size_t kBlockSize = 64 * 1024;

} // namespace

BlockReader::BlockReader(int dirFd) : fd_(dirFd) {}

BlockReader::~BlockReader() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    thread_.join();
}

bool BlockReader::readOne(Block& b, int& error) {
    b.bytes.reset(new char[kBlockSize]); // filled by the read: not cleared first
    for (;;) {
        const ssize_t n = ::getdents64(fd_, b.bytes.get(), kBlockSize);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = errno;
        if (n <= 0) return false;
        b.length = static_cast<std::size_t>(n);
        return true;
    }
}

void BlockReader::readRest() {
    for (;;) {
        Block b;
        int error = 0;
        const bool more = readOne(b, error);
        std::lock_guard<std::mutex> lock(mutex_);
        if (more) queued_.push_back(std::move(b));
        if (!more || stop_) {
            restRead_ = true;
            restError_ = error;
        }
        ready_.notify_one();
        if (restRead_) return;
    }
}

const char* BlockReader::next(std::size_t& length) {
    if (ended_) return nullptr;
    Block b;
    if (!thread_.joinable()) {
        const bool first = handedOut_.empty();
        if (!readOne(b, error_)) {
            ended_ = true;
            return nullptr;
        }
        // A first block more than half full: a large directory, probably.
        if (first && b.length > kBlockSize / 2) thread_ = std::thread([this] { readRest(); });
    } else {
        std::unique_lock<std::mutex> lock(mutex_);
        ready_.wait(lock, [this] { return !queued_.empty() || restRead_; });
        if (queued_.empty()) {
            error_ = restError_;
            ended_ = true;
            return nullptr;
        }
        b = std::move(queued_.front());
        queued_.pop_front();
    }
    length = b.length;
    handedOut_.push_back(std::move(b.bytes));
    return handedOut_.back().get();
}

} // namespace qx::host::fs
