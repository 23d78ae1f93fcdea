#pragma once
// Stat calls for the entries of one open directory, spread over a few threads once there are
// enough of them; the caller may go on adding names while the threads work.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/host/fs/host_fs.h"

namespace qx::host::fs {

class StatPool {
public:
    explicit StatPool(int dirFd);
    ~StatPool();
    StatPool(const StatPool&) = delete;
    StatPool& operator=(const StatPool&) = delete;

    // Runs `first` on a thread of its own at once; no stat call begins before it has ended.
    void after(const std::function<void()>& first);
    // `name` is NUL-terminated and must stay valid until finish() returns; its info goes to
    // out[slot].
    void add(const char* name, std::size_t slot);
    // Runs what is left (the caller's thread helps), joins the threads and hands out the
    // results; `out` must be large enough for every slot.
    void finish(std::vector<std::optional<FileInfo>>& out);

private:
    struct Job {
        std::vector<std::pair<const char*, std::size_t>> items;
        std::vector<std::optional<FileInfo>> results;
    };
    void submit();
    void startThreads();
    void workUntilClosed(bool ownFd);
    Job* take(std::unique_lock<std::mutex>& lock);
    void run(Job& job, int fd) const;

    int fd_;
    Job filling_;
    std::size_t added_ = 0;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Job> jobs_;     // references stay valid as jobs are added
    std::size_t next_ = 0;     // the first job not yet taken
    bool closed_ = false;
    bool open_ = true; // stat calls may begin
    std::thread first_;
    std::vector<std::thread> threads_;
};

} // namespace qx::host::fs
