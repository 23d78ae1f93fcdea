// ZUVUZACL(0, 0, "true") against sh -c true, alternating in the same program on an 80 x 25
// pseudo-terminal, with expanded memory and with the memory file. Prints each round's wall
// and CPU times and the ratio, then the median ratio against the target.
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pty_session.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kRounds = 60;
constexpr double kTarget = 1.5;

struct Line {
    char kind = 0;
    double wall = 0, cpu = 0, call = 0;
    int result = 0;
};

// Reads the results file until it holds `count` lines, keeping the terminal drained.
std::vector<Line> awaitLines(qx::bench::PtySession& s, const fs::path& file, std::size_t count) {
    for (int i = 0; i < 20000; ++i) {
        std::ifstream in(file);
        std::vector<Line> lines;
        std::string text;
        while (std::getline(in, text)) {
            std::istringstream row(text);
            Line l;
            int n = 0;
            row >> l.kind >> n >> l.wall >> l.cpu >> l.result >> l.call;
            lines.push_back(l);
        }
        if (lines.size() >= count) return lines;
        s.drain(1ms);
    }
    throw std::runtime_error("the program gave no result");
}

int measure(const char* label, const std::vector<std::string>& extra) {
    const fs::path dir = fs::temp_directory_path() / ("quillox-swapbench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path results = dir / "results";
    std::vector<std::string> env{"TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8", "COMSPEC=/bin/sh",
                                 "TMPDIR=" + dir.string(), "QX_BENCH_RESULTS=" + results.string()};
    env.insert(env.end(), extra.begin(), extra.end());
    std::vector<double> ratios, cpuRatios;
    int failures = 0;
    {
        qx::bench::PtySession s({QX_SWAP_PROGRAM}, env);
        s.drain(300ms);
        std::printf("%s\nround  swap wall ms (call)  swap cpu ms   sh wall ms    sh cpu ms  ratio\n", label);
        for (int r = 0; r < kRounds; ++r) {
            // Alternate which goes first, so that neither always follows the other.
            const std::string order = r % 2 ? "sz" : "zs";
            Line z, sh;
            for (const char k : order) {
                s.send(std::string(1, k));
                const auto lines = awaitLines(s, results, static_cast<std::size_t>(2 * r + (k == order[0] ? 1 : 2)));
                (k == 'z' ? z : sh) = lines.back();
            }
            failures += z.result != 0;
            ratios.push_back(z.wall / sh.wall);
            cpuRatios.push_back(z.cpu / sh.cpu);
            std::printf("%5d %13.2f (%4.2f) %12.2f %12.2f %12.2f %6.2f\n", r + 1, z.wall, z.call, z.cpu, sh.wall, sh.cpu,
                        ratios.back());
            std::fflush(stdout);
        }
        s.send("q");
        try {
            s.drain(200ms);
        } catch (const std::runtime_error&) {
            // the program has ended
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    };
    std::fflush(stdout);
    std::printf("%s: median ratio %.2f wall (target <= %.2f), %.2f CPU%s\n\n", label, median(ratios), kTarget,
                median(cpuRatios), failures ? ", some swap runs failed" : "");
    return failures;
}

} // namespace

int main() {
    int failures = measure("ZUVUZACL(0, 0, \"true\") with expanded memory, against sh -c true", {});
    failures += measure("ZUVUZACL(0, 0, \"true\") with the memory file, against sh -c true", {"QUILLOX_EMS=off"});
    return failures ? 1 : 0;
}
