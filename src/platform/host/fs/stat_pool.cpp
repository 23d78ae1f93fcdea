// Spreading stat calls over a few threads.
#include "platform/host/fs/stat_pool.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "platform/host/fs/fs_internal.h"

namespace qx::host::fs {

namespace {

// Below this many names one thread does all the stat calls: starting threads costs more.
constexpr std::size_t kParallelFrom = 2048;
// Names are handed over in batches, so the lock is taken once per 256 names rather than once per
// name.
constexpr std::size_t kJobSize = 256;
constexpr unsigned kMostThreads = 16;

} // namespace

StatPool::StatPool(int dirFd) : fd_(dirFd) { filling_.items.reserve(kJobSize); }

StatPool::~StatPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closed_ = true;
    }
    ready_.notify_all();
    if (first_.joinable()) first_.join();
    for (auto& t : threads_) t.join();
}

// open_ is cleared without the lock, so this must be called before add() can have started a
// worker. A second call while first_ is still joinable would end the process, as assigning to a
// joinable std::thread does.
void StatPool::after(const std::function<void()>& first) {
    open_ = false;
    first_ = std::thread([this, first] {
        first();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            open_ = true;
        }
        ready_.notify_all();
    });
}

void StatPool::add(const char* name, std::size_t slot) {
    filling_.items.emplace_back(name, slot);
    ++added_;
    if (filling_.items.size() < kJobSize) return;
    submit();
    // Reached only when a batch has just been filled, so the threads start with the eighth one, at
    // 2048 names.
    if (threads_.empty() && added_ >= kParallelFrom) startThreads();
}

void StatPool::submit() {
    if (filling_.items.empty()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(filling_));
    }
    ready_.notify_one();
    // The moved-from batch is replaced by a new one, since its contents are not to be relied on.
    filling_ = Job{};
    filling_.items.reserve(kJobSize);
}

void StatPool::startThreads() {
    const unsigned hw = std::max(1u, std::thread::hardware_concurrency());
    // The caller's thread counts as one worker: 8 hardware threads give 7 helpers, and 1 gives
    // none, which leaves the work to finish().
    const unsigned helpers = std::min(kMostThreads, hw) - 1;
    for (unsigned i = 0; i < helpers; ++i) threads_.emplace_back([this] { workUntilClosed(true); });
}

StatPool::Job* StatPool::take(std::unique_lock<std::mutex>& lock) {
    // Closing does not drop queued jobs: a worker gets null only once the queue is used up. Jobs
    // present while open_ is false keep it waiting.
    ready_.wait(lock, [this] { return (open_ && next_ < jobs_.size()) || (closed_ && next_ >= jobs_.size()); });
    return next_ < jobs_.size() ? &jobs_[next_++] : nullptr;
}

void StatPool::workUntilClosed(bool ownFd) {
    // A thread of the pool opens the directory anew: threads sharing one open directory would
    // all count references on it, at every call.
    const int own = ownFd ? ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    const int fd = own >= 0 ? own : fd_;
    for (;;) {
        Job* job = nullptr;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            job = take(lock);
        }
        if (!job) break;
        // Runs outside the lock so that batches proceed in parallel; next_ has already moved on,
        // so no other thread gets this job.
        run(*job, fd);
    }
    if (own >= 0) ::close(own);
}

void StatPool::run(Job& job, int fd) const {
    job.results.resize(job.items.size());
    for (std::size_t i = 0; i < job.items.size(); ++i) job.results[i] = statEntryAt(fd, job.items[i].first);
}

void StatPool::finish(std::vector<std::optional<FileInfo>>& out) {
    submit();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closed_ = true;
    }
    ready_.notify_all();
    workUntilClosed(false);
    if (first_.joinable()) first_.join();
    for (auto& t : threads_) t.join();
    threads_.clear();
    // The workers have been joined by now, so jobs_ can be read without the lock.
    for (auto& job : jobs_)
        for (std::size_t i = 0; i < job.items.size(); ++i) out[job.items[i].second] = std::move(job.results[i]);
    jobs_.clear();
    next_ = 0;
}

} // namespace qx::host::fs
