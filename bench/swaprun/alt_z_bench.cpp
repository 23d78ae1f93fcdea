// Alt-Z in the real menu program on an 80 x 25 pseudo-terminal, from the key to the command
// processor's prompt (COMSPEC names a command processor that shows its prompt as soon as it
// runs): the first trip of a run against a later one of the same run (target: at most 1.2 x),
// and a later trip against `sh -c true` run to its end (target: at most 1 x). Each round is a
// fresh run; rounds alternate with the peer; CPU time is the menu program's own.
// Usage: bench_altz [rounds]
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "menu_home.h"
#include "pty_child.h"
#include "rounds.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using qx::bench::Clock;
using qx::bench::PtyChild;
using qx::bench::Sample;

const char* const kPrompt = "QXPROMPT";

struct Home {
    qx::bench::ScratchDir scratch{"quillox-altz"};
    const fs::path& dir = scratch.path;
    Home() { qx::bench::writeMenuHome(dir); }
};

// Alt-Z to the prompt; then exit and the menu's screen again.
Sample trip(PtyChild& p) {
    const double cpu = p.cpuSeconds();
    const Clock::time_point t = Clock::now();
    p.send("\033z");
    const Clock::time_point at = p.waitFor(kPrompt);
    const Sample s{std::chrono::duration<double, std::milli>(at - t).count(), (p.cpuSeconds() - cpu) * 1000};
    p.settle(50ms);
    p.send("exit\r");
    p.waitFor("developers");
    p.settle(150ms);
    return s;
}

struct Round {
    Sample first, later;
};

Round quillox(const Home& h) {
    PtyChild p({QX_MENU_BINARY},
               {"TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8", "COMSPEC=" QX_PROMPT_CHILD,
                "QUILLOX_HOME=" + h.dir.string()},
               h.dir.string());
    p.waitFor("developers");
    p.settle(200ms);
    Round r;
    r.first = trip(p);
    r.later = trip(p);
    r.later = std::min(r.later, trip(p), [](const Sample& a, const Sample& b) { return a.wall < b.wall; });
    return r;
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    Home home;
    qx::bench::Series firstVsLater, laterVsSh;
    std::printf("Alt-Z to the command processor's prompt (load %s)\n  round   first wall / cpu    later wall / cpu"
                "    sh -c true wall / cpu\n",
                qx::bench::loadAverage().c_str());
    quillox(home); // warm
    for (int i = 0; i < rounds; ++i) {
        Round q;
        Sample sh;
        const auto peer = [&] {
            const qx::bench::Timed t = qx::bench::runToEnd({"sh", "-c", "true"}, home.dir.string());
            sh = {t.wall * 1000, t.cpu * 1000};
        };
        if (i % 2 == 0) q = quillox(home), peer();
        else peer(), q = quillox(home);
        firstVsLater.add(q.first, q.later);
        laterVsSh.add(q.later, sh);
        std::printf("  %5d %9.2f / %-9.2f %9.2f / %-9.2f %9.2f / %-9.2f\n", i + 1, q.first.wall, q.first.cpu,
                    q.later.wall, q.later.cpu, sh.wall, sh.cpu);
    }
    qx::bench::printRow("first Alt-Z of a run", firstVsLater, "a later trip", 1.2);
    qx::bench::printRow("Alt-Z to the child", laterVsSh, "sh -c true", 1.0);
}
