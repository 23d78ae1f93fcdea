// The menu's start with a 112 MB Quillox.dat of 1.45 million entries, on an 80 x 25
// pseudo-terminal: the time to the whole first screen (target: at most 0.5 s) and the
// resident memory then, and at its peak, against the file's size (target: at most 2 x).
// Usage: bench_menu_size [rounds]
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
#include "proc_counters.h"
#include "pty_session.h"
#include "rounds.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kEntries = 1'450'000;

struct Home {
    qx::bench::ScratchDir scratch{"quillox-menu-size"};
    const fs::path& dir = scratch.path;
    std::uintmax_t bytes = 0;
    Home() {
        qx::bench::writeMenuHome(dir, "");
        std::ofstream dat(dir / "Quillox.dat", std::ios::binary);
        std::string block;
        char line[160];
        // The entries in a scrambled order, so that the sort has its work.
        for (long i = 0; i < kEntries; ++i) {
            const long n = (i * 7919) % kEntries + 1;
            std::snprintf(line, sizeof line, "%sEntry number %07ld]echo the command line of menu entry %07ld, in words]\r\n",
                          i == 0 ? "#1]" : "", n, n);
            block += line;
            if (block.size() > (1 << 20)) dat << block, block.clear();
        }
        dat << block;
        dat.close();
        bytes = fs::file_size(dir / "Quillox.dat");
    }
};

bool wholeScreen(const std::string& seen) {
    return seen.find("developers") != std::string::npos && qx::bench::showsMenuClock(seen);
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    Home home;
    const char* other = std::getenv("QUILLOX_MENU");
    const std::string menu = other && *other ? other : QX_MENU_BINARY;
    std::printf("start with a %.1f MB menu file of %d entries (load %s)\n  round   wall ms   cpu ms   VmRSS MB   VmHWM MB\n",
                static_cast<double>(home.bytes) / 1e6, kEntries, qx::bench::loadAverage().c_str());
    std::vector<double> walls, cpus, rss, peak;
    for (int r = 0; r < rounds; ++r) {
        qx::bench::PtySession s({menu},
                                {"TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8",
                                 "QUILLOX_HOME=" + home.dir.string()},
                                25, 80, home.dir.string());
        const auto at = s.readUntil(wholeScreen, std::chrono::seconds(120));
        walls.push_back(std::chrono::duration<double, std::milli>(at - s.started()).count());
        // In MB (10^6 bytes), as the file's size is given.
        rss.push_back(static_cast<double>(qx::bench::statusKb(s.pid(), "VmRSS:")) * 1024 / 1e6);
        peak.push_back(static_cast<double>(qx::bench::statusKb(s.pid(), "VmHWM:")) * 1024 / 1e6);
        cpus.push_back(s.kill() * 1000);
        std::printf("  %5d %9.1f %8.1f %10.1f %10.1f\n", r + 1, walls.back(), cpus.back(), rss.back(), peak.back());
    }
    const double mb = static_cast<double>(home.bytes) / 1e6;
    char file[64];
    std::snprintf(file, sizeof file, "the file: %.1f MB", mb);
    qx::bench::printFigureRow("start with a 112 MB Quillox.dat (1.45 M entries), wall", qx::bench::median(walls),
                              "cpu " + std::to_string(static_cast<long>(qx::bench::median(cpus))) + " ms", 500, "ms");
    qx::bench::printFigureRow("resident memory with that menu up (VmRSS)", qx::bench::median(rss), file, 2 * mb, "MB");
    qx::bench::printFigureRow("peak resident memory with that menu (VmHWM)", qx::bench::median(peak), file, 2 * mb, "MB");
}
