#include "proc_counters.h"

#include <dirent.h>

#include <fstream>
#include <sstream>
#include <string>

namespace qx::bench {

ProcCounters procCounters(pid_t pid) {
    ProcCounters c;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir) return c;
    while (const dirent* e = readdir(dir)) {
        if (e->d_name[0] == '.') continue;
        const std::string task = tasks + "/" + e->d_name;
        std::ifstream status(task + "/status");
        for (std::string line; std::getline(status, line);) {
            std::istringstream fields(line);
            std::string key;
            std::uint64_t value = 0;
            fields >> key >> value;
            if (key == "voluntary_ctxt_switches:") c.wakeUps += value;
            if (key == "nonvoluntary_ctxt_switches:") c.preemptions += value;
        }
        std::ifstream schedstat(task + "/schedstat");
        std::uint64_t ns = 0;
        schedstat >> ns;
        c.cpuNs += ns;
    }
    closedir(dir);
    return c;
}

long statusKb(pid_t pid, const char* field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    const std::string key = field;
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
    return -1;
}

} // namespace qx::bench
