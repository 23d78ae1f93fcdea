#pragma once
// A program on a pseudo-terminal, for timing what a user sees: when a text arrives after a
// key, and what the program spent meanwhile (CPU time and anonymous resident memory, from
// /proc).
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace qx::bench {

using Clock = std::chrono::steady_clock;

class PtyChild {
public:
    // Starts argv in directory `cwd` with extra environment entries on a rows x cols pty.
    PtyChild(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& cwd,
             int rows = 25, int cols = 80);
    ~PtyChild();
    PtyChild(const PtyChild&) = delete;
    PtyChild& operator=(const PtyChild&) = delete;

    // Reads until the text has arrived in what comes from now on; the moment it came.
    // Throws on the program's end or after the limit. With peakKb, the largest anonymous
    // resident memory seen meanwhile (sampled at least every 20 ms).
    Clock::time_point waitFor(const std::string& text, std::chrono::seconds limit = std::chrono::seconds(120),
                              long* peakKb = nullptr);
    // Reads until what arrived from now on satisfies `done`; the moment it first did.
    Clock::time_point waitForScreen(const std::function<bool(const std::string&)>& done,
                                    std::chrono::seconds limit = std::chrono::seconds(30));
    // What came before the text the last waitFor waited for.
    const std::string& before() const { return before_; }
    // Waits up to `first` for output, then reads until nothing comes for `quiet`; the moment
    // the last bytes came (`since` when none did) and how many came.
    Clock::time_point lastByte(std::chrono::milliseconds quiet, Clock::time_point since, std::size_t* bytes = nullptr,
                               std::chrono::milliseconds first = std::chrono::milliseconds(1000));
    // Reads until nothing comes for `quiet`.
    void settle(std::chrono::milliseconds quiet);
    void send(const std::string& bytes);

    // Waits (reading what comes) until the program has ended by itself; false after the limit.
    bool waitEnd(std::chrono::seconds limit = std::chrono::seconds(10));
    double cpuSeconds() const;  // user + system time so far, over all its threads
    // The same with that of its children that have ended and been waited for (as the kernel
    // counts it, in clock ticks).
    double treeCpuSeconds() const;
    long anonResidentKb() const { return statusKb("RssAnon:"); }
    // A figure of /proc/PID/status in KB ("VmRSS:", "VmHWM:", "RssAnon:"), or -1.
    long statusKb(const char* field) const;
    pid_t pid() const { return pid_; }

private:
    std::size_t readSome(int timeoutMs);
    int fd_ = -1;
    pid_t pid_ = -1;
    std::string seen_, before_;
};

// Runs argv to its end with its output thrown away; wall and CPU seconds.
struct Timed {
    double wall = 0, cpu = 0;
};
Timed runToEnd(const std::vector<std::string>& argv, const std::string& cwd);

} // namespace qx::bench
