#pragma once
// A program run on a pseudo-terminal of a given size, for measuring what a user sees: when
// output arrives, how many bytes it takes, and the CPU time the program used.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace qx::bench {

class PtySession {
public:
    using Clock = std::chrono::steady_clock;

    // Starts argv[0] with the extra environment entries ("NAME=value") on a rows x cols pty,
    // in `cwd` when given.
    PtySession(const std::vector<std::string>& argv, const std::vector<std::string>& env, int rows = 25,
               int cols = 80, const std::string& cwd = {});
    ~PtySession();
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    // Reads until `done` holds for all that arrived from now on; returns the moment it first
    // held. Throws on end or time-out.
    Clock::time_point readUntil(const std::function<bool(const std::string&)>& done,
                                std::chrono::seconds limit = std::chrono::seconds(30));
    // The same until every marker has arrived.
    Clock::time_point readUntil(const std::vector<std::string>& markers,
                                std::chrono::seconds limit = std::chrono::seconds(30));
    // Reads until nothing arrives for quiet; returns the number of bytes read.
    std::size_t drain(std::chrono::milliseconds quiet);
    void send(const std::string& bytes);
    Clock::time_point started() const { return started_; }
    pid_t pid() const { return pid_; }
    // Kills the program at once and returns the CPU time (user + system) it used, in seconds.
    double kill();

private:
    std::size_t readSome(int timeoutMs, std::string& into);
    int fd_ = -1;
    pid_t pid_ = -1;
    Clock::time_point started_;
};

} // namespace qx::bench
