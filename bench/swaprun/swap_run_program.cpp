// The measured program: the emulated PC on the real terminal, a screen on show, and on each
// key either ZUVUZACL(0, 0, "true") or sh -c true started directly, each timed from the call
// to the redrawn screen; one line of results per run goes to $QX_BENCH_RESULTS (kind, number,
// wall ms, CPU ms, result, wall ms of the call alone).
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/console.h"
#include "platform/dos/dos.h"
#include "platform/host/curses/real_host.h"
#include "platform/machine.h"
#include "swaprun/swaprun.h"

extern char** environ;

namespace {

double cpuMillis() {
    double ms = 0;
    for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage u{};
        getrusage(who, &u);
        ms += (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
    }
    return ms;
}

int shTrue() {
    char sh[] = "sh", c[] = "-c", t[] = "true";
    char* argv[] = {sh, c, t, nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "sh", nullptr, nullptr, argv, environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A full screen of text, so that the redraw after the run has work to do.
void paint() {
    qx::CLS(0x1F);
    for (int r = 0; r < 25; ++r)
        qx::PRINT(r, 0, std::string(80, static_cast<char>('A' + r % 26)), r % 2 ? 0x1F : 0x70);
}

} // namespace

int main() {
    return qx::runOnRealHost("bench_swaprun_program", [](qx::RealHost& host) {
        qx::Machine machine(host.terminal, host.clock, qx::settingsFromEnvironment());
        qx::DosScope dos(machine);
        qx::ConsoleScope console(machine);
        const char* path = std::getenv("QX_BENCH_RESULTS");
        std::FILE* out = path ? std::fopen(path, "w") : nullptr;
        if (!out) return 2;
        paint();
        for (int n = 1;; ++n) {
            const int key = qx::WAITKEY(0);
            if (key == 'q') break;
            if (key != 'z' && key != 's') continue;
            const double cpu0 = cpuMillis();
            const auto t0 = std::chrono::steady_clock::now();
            const int result = key == 'z' ? qx::ZUVUZACL(0, 0, "true") : shTrue();
            const auto called = std::chrono::steady_clock::now();
            paint();
            machine.render();
            const auto t1 = std::chrono::steady_clock::now();
            const double cpu1 = cpuMillis();
            const auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
            std::fprintf(out, "%c %d %.3f %.3f %d %.3f\n", key, n, ms(t1 - t0), cpu1 - cpu0, result, ms(called - t0));
            std::fflush(out);
        }
        std::fclose(out);
        return 0;
    });
}
