#pragma once
// The blocks of entries of an open directory, as they are read: the first on the caller's
// thread and, when the first shows a large directory, the rest on a thread of their own, so
// the caller works on one block while the next is read.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace qx::host::fs {

class BlockReader {
public:
    explicit BlockReader(int dirFd);
    ~BlockReader();
    BlockReader(const BlockReader&) = delete;
    BlockReader& operator=(const BlockReader&) = delete;

    // The next block of dirent64 records and its length, or null at the end or on a failure
    // (see error()). Every block stays valid while the reader lives.
    const char* next(std::size_t& length);
    int error() const { return error_; }

private:
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::size_t length = 0;
    };
    // A block read on this thread; false at the end or on a failure.
    bool readOne(Block& b, int& error);
    void readRest();

    int fd_;
    int error_ = 0;
    bool ended_ = false;
    std::vector<std::unique_ptr<char[]>> handedOut_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Block> queued_; // read on the second thread, not yet handed out
    bool restRead_ = false;    // the second thread is done (queued_ holds what is left)
    int restError_ = 0;
    bool stop_ = false;
    std::thread thread_;
};

} // namespace qx::host::fs
