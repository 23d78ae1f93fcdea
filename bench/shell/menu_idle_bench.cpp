// What the menu costs while it waits in the main menu with nobody at the keyboard, from the
// kernel's own counters for the real program on an 80 x 25 pseudo-terminal: wake-ups (sleeps
// ended: voluntary context switches) per second and CPU share over a minute (targets: at most
// 1.0 wake-up a second, one for each change of the clock, and at most 0.02 % CPU), with
// `dialog --menu` idling beside it in the same minute; then system calls per wake-up, counted
// by strace over a shorter while.
// Usage: bench_shell_idle [seconds [strace-seconds]] (default 60 and 20).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "menu_clock.h"
#include "menu_home.h"
#include "proc_counters.h"
#include "pty_session.h"
#include "rounds.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using qx::bench::PtySession;
using Steady = std::chrono::steady_clock;
using namespace std::chrono_literals;

const std::vector<std::string> kTermEnv{"TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8"};

struct Home {
    qx::bench::ScratchDir scratch{"quillox-idle"};
    const fs::path& dir = scratch.path;
    Home() {
        std::string menu;
        for (int i = 1; i <= 10; ++i) menu += (i == 1 ? "#1]" : "") + std::string("Item") + std::to_string(i) + "]echo " + std::to_string(i) + "]\r\n";
        qx::bench::writeMenuHome(dir, menu);
    }
};

struct Idle {
    double wakeUpsPerSecond, preemptionsPerSecond, cpuPercent;
};

Idle measure(pid_t pid, const qx::bench::ProcCounters& before, double seconds) {
    const auto after = qx::bench::procCounters(pid);
    return {static_cast<double>(after.wakeUps - before.wakeUps) / seconds,
            static_cast<double>(after.preemptions - before.preemptions) / seconds,
            static_cast<double>(after.cpuNs - before.cpuNs) / 1e9 / seconds * 100};
}

// Keeps reading both terminals (the clock writes every second) until the time is up.
void drainFor(std::vector<PtySession*> sessions, std::chrono::duration<double> span) {
    const auto end = Steady::now() + std::chrono::duration_cast<Steady::duration>(span);
    while (Steady::now() < end)
        for (PtySession* s : sessions) s->drain(50ms);
}

// The system calls strace counts of the process while `span` passes.
long straceCalls(pid_t pid, std::chrono::duration<double> span, std::vector<PtySession*> sessions) {
    const std::string out = (fs::temp_directory_path() / ("quillox-idle-strace-" + std::to_string(::getpid()))).string();
    const std::string p = std::to_string(pid);
    const char* argv[] = {"strace", "-c", "-f", "-o", out.c_str(), "-p", p.c_str(), nullptr};
    pid_t tracer = 0;
    if (posix_spawnp(&tracer, "strace", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return -1;
    drainFor(sessions, span);
    ::kill(tracer, SIGINT);
    ::waitpid(tracer, nullptr, 0);
    std::ifstream summary(out);
    long calls = -1;
    for (std::string line; std::getline(summary, line);) {
        std::istringstream fields(line);
        std::vector<std::string> f;
        for (std::string w; fields >> w;) f.push_back(w);
        if (f.size() >= 4 && f.back() == "total") calls = std::atol(f[3].c_str());
    }
    std::remove(out.c_str());
    return calls;
}

bool quilloxScreen(const std::string& seen) {
    return seen.find("Item10") != std::string::npos && qx::bench::showsMenuClock(seen);
}

} // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 60;
    const double straceSeconds = argc > 2 ? std::atof(argv[2]) : 20;
    Home home;
    std::vector<std::string> env = kTermEnv;
    env.push_back("QUILLOX_HOME=" + home.dir.string());
    const char* other = std::getenv("QUILLOX_MENU");
    PtySession quillox({other && *other ? other : QX_MENU_BINARY}, env);
    PtySession dialog({"dialog", "--menu", "Choose an entry", "25", "80", "17", "a", "one", "b", "two"}, kTermEnv);
    quillox.readUntil(quilloxScreen);
    dialog.readUntil(std::vector<std::string>{"ancel"});
    std::vector<PtySession*> both{&quillox, &dialog};
    drainFor(both, 2s); // past the start

    const auto q0 = qx::bench::procCounters(quillox.pid()), d0 = qx::bench::procCounters(dialog.pid());
    const auto t0 = Steady::now();
    drainFor(both, std::chrono::duration<double>(seconds));
    const double span = std::chrono::duration<double>(Steady::now() - t0).count();
    const Idle q = measure(quillox.pid(), q0, span), d = measure(dialog.pid(), d0, span);
    std::printf("idle in the main menu for %.0f s (kernel counters of the real programs, load %s)\n", span,
                qx::bench::loadAverage().c_str());
    const auto dialogFigure = [](double v, const char* unit) {
        char b[64];
        std::snprintf(b, sizeof b, "dialog %.3f %s", v, unit);
        return std::string(b);
    };
    qx::bench::printFigureRow("idle in the main menu, wake-ups", q.wakeUpsPerSecond,
                              dialogFigure(d.wakeUpsPerSecond, "/s"), 1.0, "/s");
    qx::bench::printFigureRow("idle in the main menu, CPU", q.cpuPercent, dialogFigure(d.cpuPercent, "%"), 0.02, "%");
    // The reader of the terminal, woken by each clock update, often takes the CPU before the
    // writer has gone back to sleep: such preemptions are not wake-ups.
    std::printf("  preemptions while running: quillox %.3f/s, dialog %.3f/s\n", q.preemptionsPerSecond,
                d.preemptionsPerSecond);

    const long calls = straceCalls(quillox.pid(), std::chrono::duration<double>(straceSeconds), both);
    if (calls >= 0)
        std::printf("  quillox system calls over %.0f s under strace: %ld, %.1f per wake-up\n", straceSeconds, calls,
                    static_cast<double>(calls) / (q.wakeUpsPerSecond * straceSeconds));
    else
        std::printf("  strace did not run: no count of system calls\n");
    return 0;
}
