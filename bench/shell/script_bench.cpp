// The quillox script around the menu program, on an 80 x 25 pseudo-terminal:
//  - its start to the menu's whole first screen, with a home of 5 files and one of 105,
//    against the menu program started alone (target: at most 1.3 x, the same with 105 files);
//  - one command cycle: Enter on an entry whose command is `echo 1`, until the menu's screen
//    is whole again (target: at most 5 ms).
// Rounds alternate the two; CPU time is that of the whole process tree (the script, the menu
// and the commands), from the kernel's accounting of the children that ended.
// Usage: bench_script [rounds]
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "menu_clock.h"
#include "menu_home.h"
#include "pty_child.h"
#include "rounds.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using qx::bench::Clock;
using qx::bench::PtyChild;
using qx::bench::Sample;

struct Home {
    fs::path dir;
    Home(const fs::path& root, int extraFiles) : dir(root / ("home" + std::to_string(extraFiles))) {
        qx::bench::writeMenuHome(dir, "#1]Echo]echo 1]\r\nOther]echo 2]\r\n");
        for (int i = 0; i < extraFiles; ++i) std::ofstream(dir / ("note" + std::to_string(i) + ".txt")) << i;
    }
};

const char* const kScript = QX_SOURCE_DIR "/tools/quillox";

std::vector<std::string> env(const Home& h) {
    return {"TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8", "QUILLOX_HOME=" + h.dir.string(),
            std::string("QUILLOX_MENU=") + QX_MENU_BINARY};
}

bool wholeScreen(const std::string& seen) {
    return seen.find("developers") != std::string::npos && qx::bench::showsMenuClock(seen);
}

// The CPU time of this process's children that have ended, in ms.
double childrenCpuMs() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return (static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
            static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3);
}

// From the start to the whole first screen; the CPU time of the whole tree, which is then
// ended with Alt-X (the script ends after the menu).
Sample start(const std::vector<std::string>& argv, const Home& h) {
    const double cpu = childrenCpuMs();
    const Clock::time_point t = Clock::now();
    PtyChild p(argv, env(h), h.dir.string());
    const Clock::time_point at = p.waitForScreen(wholeScreen);
    p.send("\033x");
    p.waitEnd();
    return {std::chrono::duration<double, std::milli>(at - t).count(), childrenCpuMs() - cpu};
}

// Enter on the first entry (echo 1), until the menu's screen is whole again, n times; the
// CPU time of the cycles, over all of them (the kernel counts it in clock ticks).
struct Cycles {
    std::vector<double> walls;
    double cpuMsEach = 0;
};
Cycles cycles(const Home& h, int n) {
    Cycles out;
    PtyChild p({"sh", kScript}, env(h), h.dir.string());
    p.waitForScreen(wholeScreen);
    p.settle(200ms);
    const double cpu = p.treeCpuSeconds();
    for (int i = 0; i < n; ++i) {
        const Clock::time_point t = Clock::now();
        p.send("\r");
        out.walls.push_back(std::chrono::duration<double, std::milli>(p.waitForScreen(wholeScreen) - t).count());
        p.settle(200ms);
    }
    out.cpuMsEach = (p.treeCpuSeconds() - cpu) * 1000 / n;
    return out;
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    {
        const qx::bench::ScratchDir scratch("quillox-script-bench");
        const Home small(scratch.path, 0), large(scratch.path, 100);
        for (const Home* h : {&small, &large}) {
            const std::string what = std::string("start through the quillox script, ") +
                                     (h == &small ? "5-file home" : "105-file home");
            const auto s = qx::bench::alternate(
                rounds, what.c_str(), [&] { return start({"sh", kScript}, *h); },
                [&] { return start({QX_MENU_BINARY}, *h); });
            qx::bench::printRow(what, s, "quillox-menu itself", 1.3);
        }
        const Cycles c = cycles(small, std::max(rounds, 20));
        char cpu[96];
        std::snprintf(cpu, sizeof cpu, "cpu %.2f ms each (the script, the menu and the command)", c.cpuMsEach);
        qx::bench::printFigureRow("one command cycle through the script (Enter on echo 1 to the menu again)",
                                  qx::bench::median(c.walls), cpu, 5, "ms");
    }
}
