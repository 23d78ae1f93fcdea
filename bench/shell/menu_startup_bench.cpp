// What a user waits for when the menu starts, on an 80 x 25 pseudo-terminal, each against its
// peer in the same run, the two alternating, with the ratio taken per round:
//  - the whole first screen (the first page of entries, the status line and the clock) with
//    10 and with 10,000 menu entries, against `dialog --menu` with the same entries (targets:
//    at most 1 x dialog's time with 10, at most 0.3 x with 10,000);
//  - the start in a directory with an 8.3 name whose parent holds 100,000 entries, against the
//    start in one whose parent is small (target: at most 1.2 x);
//  - the bytes written for one Down key in the main menu, against dialog.
// Wall time is from the start of the program to the arrival of the last byte of the screen;
// CPU time (user + system) is the program's own, up to the moment it is killed right after.
// The page cache is warm: every program and file was used just before.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "pty_session.h"

namespace {

namespace fs = std::filesystem;
using qx::bench::PtySession;
using namespace std::chrono_literals;

constexpr int kRounds = 15;
constexpr int kCrowd = 100'000;
const char* const kDown = "\033OB"; // both turn on application cursor keys

std::string itemName(int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "Item%05d", i);
    return buf;
}

// A scratch directory with a home per menu size (a menu file and a parameter file, so no
// colour question is asked) and the two starting directories.
struct Scratch {
    fs::path root = fs::temp_directory_path() / ("quillox-bench-" + std::to_string(::getpid()));
    Scratch() {
        fs::create_directories(root / "small" / "work");
        fs::create_directories(root / "crowded" / "work");
        char name[64];
        for (int i = 0; i < kCrowd; ++i) {
            std::snprintf(name, sizeof name, "/entry with a long name %06d.txt", i);
            ::close(::open((root.string() + "/crowded" + name).c_str(), O_CREAT | O_WRONLY, 0644));
        }
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path home(int entries) {
        const fs::path dir = root / ("home" + std::to_string(entries));
        if (fs::exists(dir)) return dir;
        fs::create_directories(dir);
        std::ofstream dat(dir / "Quillox.dat", std::ios::binary);
        for (int i = 1; i <= entries; ++i) dat << (i == 1 ? "#1]" : "") << itemName(i) << "]echo " << i << "]\r\n";
        std::ofstream(dir / "Quillox.prm", std::ios::binary) << " 422 524 79 31241 30 31 78176252 719 311881\r\n";
        return dir;
    }
};

const std::vector<std::string> kTermEnv{"TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8"};

// The program measured: the one built beside this benchmark, or QUILLOX_MENU.
std::string menuBinary() {
    const char* other = std::getenv("QUILLOX_MENU");
    return other && *other ? other : QX_MENU_BINARY;
}

std::unique_ptr<PtySession> startQuillox(const fs::path& home, const std::string& cwd) {
    std::vector<std::string> env = kTermEnv;
    env.push_back("QUILLOX_HOME=" + home.string());
    return std::make_unique<PtySession>(std::vector<std::string>{menuBinary()}, env, 25, 80, cwd);
}

std::unique_ptr<PtySession> startDialog(int entries, const std::string& cwd) {
    std::vector<std::string> argv{"dialog", "--title", "Main Menu", "--menu", "Choose an entry", "25", "80", "17"};
    for (int i = 1; i <= entries; ++i) {
        argv.push_back(itemName(i));
        argv.push_back("echo " + std::to_string(i));
    }
    return std::make_unique<PtySession>(argv, kTermEnv, 25, 80, cwd);
}

// The menu's screen is whole when the third entry, the end of the status line and the clock's
// time have arrived; dialog's when the third entry and its buttons have. The first letters of
// dialog's tags and buttons come in colours of their own, so the markers leave them out.
bool quilloxScreen(const std::string& seen) {
    static const std::regex clock("[ 1][0-9][: ][0-5][0-9] [ap]m");
    return seen.find("tem00003") != std::string::npos && seen.find("developers") != std::string::npos &&
           std::regex_search(seen, clock);
}
bool dialogScreen(const std::string& seen) {
    return seen.find("tem00003") != std::string::npos && seen.find("ancel") != std::string::npos;
}

struct Sample {
    double wallMs, cpuMs;
};

template <class Start, class Done>
Sample firstScreen(Start start, Done done) {
    auto session = start();
    const auto at = session->readUntil(done);
    const double wall = std::chrono::duration<double, std::milli>(at - session->started()).count();
    return {wall, session->kill() * 1000};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Pair {
    std::vector<double> wallA, cpuA, wallB, cpuB, ratio;
    void add(const Sample& a, const Sample& b) {
        wallA.push_back(a.wallMs), cpuA.push_back(a.cpuMs), wallB.push_back(b.wallMs), cpuB.push_back(b.cpuMs);
        ratio.push_back(a.wallMs / b.wallMs);
    }
    void print(const char* what, const char* a, const char* b, double target) const {
        const auto [lo, hi] = std::minmax_element(ratio.begin(), ratio.end());
        const double m = median(ratio);
        std::printf("%s (%zu rounds, warm cache)\n", what, ratio.size());
        std::printf("  %-22s wall %7.2f ms   cpu %7.2f ms   (medians)\n", a, median(wallA), median(cpuA));
        std::printf("  %-22s wall %7.2f ms   cpu %7.2f ms\n", b, median(wallB), median(cpuB));
        std::printf("  ratio per round: median %.2f, range %.2f-%.2f; target <= %.2f: %s\n", m, *lo, *hi, target,
                    m <= target ? "met" : "NOT met");
    }
};

// Runs a against b for the rounds, alternating which goes first.
template <class A, class B>
Pair alternate(A a, B b) {
    Pair p;
    a(), b(); // warm the page cache
    for (int r = 0; r < kRounds; ++r) {
        Sample sa{}, sb{};
        if (r % 2 == 0) sa = a(), sb = b();
        else sb = b(), sa = a();
        p.add(sa, sb);
    }
    return p;
}

// The fewest bytes seen for one Down key (a clock update may fall into a measurement).
template <class Start, class Done>
std::size_t downKeyBytes(Start start, Done done) {
    std::size_t fewest = SIZE_MAX;
    for (int i = 0; i < 3; ++i) {
        auto session = start();
        session->readUntil(done);
        session->drain(150ms);
        session->send(kDown);
        fewest = std::min(fewest, session->drain(150ms));
    }
    return fewest;
}

} // namespace

int main(int argc, char** argv) {
    // Only the parts named ("screen", "crowded", "keys"), or all.
    const auto wanted = [&](const char* part) {
        if (argc < 2) return true;
        for (int i = 1; i < argc; ++i)
            if (std::string(argv[i]) == part) return true;
        return false;
    };
    Scratch scratch;
    const std::string small = (scratch.root / "small" / "work").string();
    const std::string crowded = (scratch.root / "crowded" / "work").string();
    for (const int entries : {10, 10'000}) {
        if (!wanted("screen")) break;
        const fs::path home = scratch.home(entries);
        const auto p = alternate([&] { return firstScreen([&] { return startQuillox(home, small); }, quilloxScreen); },
                                 [&] { return firstScreen([&] { return startDialog(entries, small); }, dialogScreen); });
        const std::string what = "whole first screen, " + std::to_string(entries) + " entries";
        p.print(what.c_str(), "quillox", "dialog --menu", entries == 10 ? 1.0 : 0.3);
    }
    const fs::path home = scratch.home(10);
    if (wanted("crowded")) {
    const auto c = alternate([&] { return firstScreen([&] { return startQuillox(home, crowded); }, quilloxScreen); },
                             [&] { return firstScreen([&] { return startQuillox(home, small); }, quilloxScreen); });
    c.print("start in an 8.3 directory whose parent holds 100,000 entries, against a small parent",
            "quillox, crowded parent", "quillox, small parent", 1.2);
    }
    if (!wanted("keys")) return 0;
    const std::size_t q = downKeyBytes([&] { return startQuillox(home, small); }, quilloxScreen);
    const std::size_t d = downKeyBytes([&] { return startDialog(10, small); }, dialogScreen);
    std::printf("bytes written for one Down key: quillox %zu, dialog %zu\n", q, d);
    return 0;
}
