// The file editor's keys in the real program on an 80 x 25 pseudo-terminal, against nano on
// the same file, on texts of 1 KB, 76 KB and 10 MB: a letter, Backspace, Down and End in the
// middle of the text. A key's wall time runs from sending it to the last byte of the frame it
// brings (nothing more for a few milliseconds); its CPU time is the program's own meanwhile.
// Each round starts both programs afresh, alternating which goes first; the ratio per round
// is of the medians of the round's keys. Targets: at most nano's, wall and CPU.
// Usage: bench_editor_keys [rounds]
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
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

constexpr int kKeysEach = 15;
constexpr auto kQuiet = 4ms;

struct Key {
    const char* name;
    const char* bytes;
    const char* before; // sent (and not timed) before each, so that each key has its work
};
// The letters typed are taken away again by the Backspaces, so the text stays as it was; each
// End comes after a Home.
const std::array<Key, 4> kKeys{{{"letter", "x", ""}, {"Backspace", "\x7f", ""}, {"End", "\033[F", "\033[H"},
                                {"Down", "\033[B", ""}}};

const std::vector<std::string> kEnv{"TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8"};

// Lines of words, 70 characters and a line end each, to the size.
std::string text(std::size_t size) {
    static const char* const words[] = {"the", "menu", "shell", "runs", "a", "batch", "file", "when", "you",
                                        "choose", "an", "entry", "of", "commands", "directory", "x"};
    std::string s, line;
    unsigned seed = 12345;
    while (s.size() < size) {
        seed = seed * 1103515245u + 12345u;
        const std::string w = words[(seed >> 16) % 16];
        if (line.size() + w.size() + 1 > 70) {
            s += line + "\r\n";
            line.clear();
        }
        line += w + " ";
    }
    return s;
}

struct Work {
    qx::bench::ScratchDir scratch{"quillox-editor-keys"};
    const fs::path& root = scratch.path;
    fs::path home = root / "home";
    Work() { qx::bench::writeMenuHome(home); }
    fs::path file(std::size_t size) {
        const fs::path dir = root / ("t" + std::to_string(size));
        if (!fs::exists(dir)) {
            fs::create_directories(dir);
            std::ofstream(dir / "TEXT.TXT", std::ios::binary) << text(size);
        }
        return dir / "TEXT.TXT";
    }
};

// Down to the middle of the text, as far as a session of keys may go.
void toTheMiddle(PtyChild& p, std::size_t size, const char* pgDn) {
    const std::size_t pages = std::min<std::size_t>(size / 72 / 2 / 20, 30);
    for (std::size_t i = 0; i < pages; ++i) p.send(pgDn);
    p.settle(300ms);
}

// The median wall and CPU time of each key kind, in ms.
std::array<Sample, 4> keys(PtyChild& p) {
    std::array<Sample, 4> out{};
    for (std::size_t k = 0; k < kKeys.size(); ++k) {
        std::vector<double> walls, cpus;
        for (int i = 0; i < kKeysEach; ++i) {
            if (*kKeys[k].before) {
                p.send(kKeys[k].before);
                p.lastByte(kQuiet, Clock::now());
            }
            const double cpu = p.cpuSeconds();
            const Clock::time_point t = Clock::now();
            p.send(kKeys[k].bytes);
            const Clock::time_point last = p.lastByte(kQuiet, t);
            walls.push_back(std::chrono::duration<double, std::milli>(last - t).count());
            cpus.push_back((p.cpuSeconds() - cpu) * 1000);
        }
        out[k] = {qx::bench::median(walls), qx::bench::median(cpus)};
    }
    return out;
}

std::array<Sample, 4> quillox(Work& w, const fs::path& file, std::size_t size) {
    std::vector<std::string> env = kEnv;
    env.push_back("QUILLOX_HOME=" + w.home.string());
    PtyChild p({QX_MENU_BINARY}, env, file.parent_path().string());
    p.waitFor("developers");
    p.settle(150ms);
    p.send("\033f"); // Alt-F
    p.waitFor("Freespace");
    p.settle(100ms);
    // Files, the file, Edit: each step shows before the next key is sent.
    for (const char* step : {"\033OC\033OC\r", "\r", "\033OB\r"}) {
        p.send(step);
        p.settle(300ms);
    }
    toTheMiddle(p, size, "\033[6~");
    return keys(p);
}

std::array<Sample, 4> nano(const fs::path& file, std::size_t size) {
    PtyChild p({"nano", "--ignorercfiles", file.filename().string()}, kEnv, file.parent_path().string());
    p.settle(500ms);
    toTheMiddle(p, size, "\033[6~");
    auto out = keys(p);
    p.send("\x18"); // Ctrl-X: leave without saving (nothing changed)
    return out;
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    Work w;
    for (const std::size_t size : {std::size_t{1} << 10, std::size_t{76} << 10, std::size_t{10} << 20}) {
        const fs::path file = w.file(size);
        std::array<qx::bench::Series, 4> series;
        const std::string label = size < (1 << 20) ? std::to_string(size >> 10) + " KB" : std::to_string(size >> 20) + " MB";
        std::printf("file editor keys on %s against nano (load %s)\n", label.c_str(), qx::bench::loadAverage().c_str());
        for (int r = 0; r < rounds; ++r) {
            std::array<Sample, 4> q, n;
            if (r % 2 == 0) q = quillox(w, file, size), n = nano(file, size);
            else n = nano(file, size), q = quillox(w, file, size);
            for (std::size_t k = 0; k < kKeys.size(); ++k) series[k].add(q[k], n[k]);
            std::printf("  %5d", r + 1);
            for (std::size_t k = 0; k < kKeys.size(); ++k)
                std::printf("  %s %.3f/%.3f vs %.3f/%.3f", kKeys[k].name, q[k].wall, q[k].cpu, n[k].wall, n[k].cpu);
            std::printf("\n");
        }
        for (std::size_t k = 0; k < kKeys.size(); ++k) {
            qx::bench::printRow(std::string("file editor, ") + kKeys[k].name + ", " + label, series[k], "nano", 1.0);
            // CPU beside wall: the same rounds, the ratio of CPU times.
            qx::bench::Series cpu;
            for (std::size_t i = 0; i < series[k].ours.size(); ++i)
                cpu.add({series[k].ours[i].cpu, series[k].ours[i].cpu}, {series[k].peer[i].cpu, series[k].peer[i].cpu});
            qx::bench::printRow(std::string("file editor CPU, ") + kKeys[k].name + ", " + label, cpu, "nano", 1.0);
        }
    }
}
