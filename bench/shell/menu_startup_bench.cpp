// What a user waits for when the menu starts, on an 80 x 25 pseudo-terminal, each against its
// peer in the same run, the two alternating, with the ratio taken per round:
//  - the whole first screen (the first page of entries, the status line and the clock) with
//    10 and with 10,000 menu entries, against `dialog --menu` with the same entries (targets:
//    at most 0.8 x dialog's time with 10, at most 0.15 x with 10,000), and the peak resident
//    memory (VmHWM) at the first screen with 10 (target: at most dialog's);
//  - the start in a directory with an 8.3 name whose parent holds 100,000 entries, against the
//    start in one whose parent is small (target: at most 1.2 x);
//  - the bytes written for one Down key and one PgDn key in the main menu, against dialog
//    (target: at most 0.5 x).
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
#include <string>
#include <tuple>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "menu_clock.h"
#include "menu_home.h"
#include "proc_counters.h"
#include "pty_session.h"
#include "rounds.h"

namespace {

namespace fs = std::filesystem;
using qx::bench::PtySession;
using namespace std::chrono_literals;

constexpr int kRounds = 15;
constexpr int kCrowd = 100'000;
const char* const kDown = "\033OB"; // both turn on application cursor keys
const char* const kPgDn = "\033[6~";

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
        std::string menu;
        for (int i = 1; i <= entries; ++i) menu += (i == 1 ? "#1]" : "") + itemName(i) + "]echo " + std::to_string(i) + "]\r\n";
        qx::bench::writeMenuHome(dir, menu);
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
    return seen.find("tem00003") != std::string::npos && seen.find("developers") != std::string::npos &&
           qx::bench::showsMenuClock(seen);
}
bool dialogScreen(const std::string& seen) {
    return seen.find("tem00003") != std::string::npos && seen.find("ancel") != std::string::npos;
}

struct Started {
    qx::bench::Sample sample;
    long peakKb = 0; // VmHWM at the first screen
};

template <class Start, class Done>
Started firstScreen(Start start, Done done) {
    auto session = start();
    const auto at = session->readUntil(done);
    const double wall = std::chrono::duration<double, std::milli>(at - session->started()).count();
    const long peak = qx::bench::statusKb(session->pid(), "VmHWM:");
    return {{wall, session->kill() * 1000}, peak};
}

// The fewest bytes seen for one key (a clock update may fall into a measurement).
template <class Start, class Done>
std::size_t keyBytes(Start start, Done done, const char* key) {
    std::size_t fewest = SIZE_MAX;
    for (int i = 0; i < 3; ++i) {
        auto session = start();
        session->readUntil(done);
        session->drain(150ms);
        session->send(key);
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
        std::vector<long> ourPeaks, dialogPeaks;
        const auto quillox = [&] {
            const Started s = firstScreen([&] { return startQuillox(home, small); }, quilloxScreen);
            ourPeaks.push_back(s.peakKb);
            return s.sample;
        };
        const auto dialog = [&] {
            const Started s = firstScreen([&] { return startDialog(entries, small); }, dialogScreen);
            dialogPeaks.push_back(s.peakKb);
            return s.sample;
        };
        quillox(), dialog(); // warm the page cache
        ourPeaks.clear(), dialogPeaks.clear();
        const std::string what = "first screen, " + std::to_string(entries) + " entries";
        const qx::bench::Series series = qx::bench::alternate(kRounds, what.c_str(), quillox, dialog);
        qx::bench::printRow(what, series, "dialog --menu", entries == 10 ? 0.8 : 0.15);
        if (entries != 10) continue;
        const auto med = [](const std::vector<long>& v) {
            return qx::bench::median(std::vector<double>(v.begin(), v.end()));
        };
        qx::bench::printFigureRow("peak RSS (VmHWM), 10 entries", med(ourPeaks),
                                  "dialog " + std::to_string(static_cast<long>(med(dialogPeaks))) + " KiB",
                                  med(dialogPeaks), "KiB");
    }
    const fs::path home = scratch.home(10);
    if (wanted("crowded")) {
        const auto c = qx::bench::alternate(
            kRounds, "start in an 8.3 directory whose parent holds 100,000 entries",
            [&] { return firstScreen([&] { return startQuillox(home, crowded); }, quilloxScreen).sample; },
            [&] { return firstScreen([&] { return startQuillox(home, small); }, quilloxScreen).sample; });
        qx::bench::printRow("start beside 100,000 entries", c, "the start beside a few", 1.2);
    }
    if (!wanted("keys")) return 0;
    // PgDn in a menu of more than a page.
    for (const auto& [name, key, entries] : {std::tuple{"Down", kDown, 10}, std::tuple{"PgDn", kPgDn, 10'000}}) {
        const fs::path keyHome = scratch.home(entries);
        const std::size_t q = keyBytes([&] { return startQuillox(keyHome, small); }, quilloxScreen, key);
        const std::size_t d = keyBytes([&, n = entries] { return startDialog(n, small); }, dialogScreen, key);
        qx::bench::printFigureRow(std::string("bytes written for one ") + name + " key", static_cast<double>(q),
                                  "dialog " + std::to_string(d), static_cast<double>(d) / 2, "bytes");
    }
    return 0;
}
