#pragma once
// What the kernel counts of a running process, summed over its threads: the times it went to
// sleep and was woken, the times it was preempted, and the CPU time it used.
#include <cstdint>

#include <sys/types.h>

namespace qx::bench {

struct ProcCounters {
    std::uint64_t wakeUps = 0;     // voluntary context switches: each sleep ended by a wake-up
    std::uint64_t preemptions = 0; // involuntary ones: taken off a CPU while running
    std::uint64_t cpuNs = 0;   // time on a CPU
};
ProcCounters procCounters(pid_t pid);
// A figure of /proc/PID/status in KB ("VmRSS:", "VmHWM:", "RssAnon:"), or -1.
long statusKb(pid_t pid, const char* field);

} // namespace qx::bench
