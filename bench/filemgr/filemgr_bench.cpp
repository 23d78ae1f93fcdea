// The file manager against its peers on an 80 x 25 pseudo-terminal, the real program as a user
// meets it, in alternating rounds with the ratio per round and CPU time beside wall time:
// - the viewer's open of a 1 GiB text file and its last page (Ctrl-End), against less and G;
// - a search without regard to case for a word 1 MiB before the end of that file (Alt-S, from
//   the Enter to the page that shows it), against `grep -ci` and `wc -l` on the same file: once
//   in a text that lacks the word's rare letters, once in a text that holds every letter on
//   every line;
// - the first visit of a directory of 100,000 files (8.3 names, and long names that get
//   aliases), from the key to the list on the screen, against `ls -f`;
// - the resident memory with that list open against mc's with the directory in a panel, the
//   bytes it takes per entry, and the anonymous memory kept once the list is left.
// The page cache is warm. Usage: bench_filemgr [rounds] [work directory] [view|search|list]...;
// the files are made once and kept in the work directory.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "menu_home.h"
#include "pty_child.h"
#include "rounds.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using qx::bench::Clock;
using qx::bench::PtyChild;
using qx::bench::Sample;
using qx::bench::Series;

constexpr std::uint64_t kFileBytes = 1ULL << 30;
constexpr int kDirectoryFiles = 100'000;
const char* const kLastLine = "LAST LINE OF THE FILE";
const char* const kWord = "Zebra crossing here";
// What the screen shows of them, as a frame may send it: blanks that were blank before are
// skipped, so the markers hold none.
const char* const kLastLineShown = "LAST";
const char* const kWordShown = "Zebra";
const char* const kNeedle = "zebra";

const std::vector<std::string> kEnv{"TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8", "LESS=", "LESSOPEN="};

double ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// A 1 GiB file of numbered lines of one text, the word 1 MiB before the end, a last line.
void makeBigFile(const fs::path& path, const char* text) {
    if (fs::exists(path) && fs::file_size(path) == kFileBytes) return;
    std::printf("writing %s ...\n", path.c_str());
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    const std::string word = std::string(kWord) + "\r\n", last = std::string(kLastLine) + "\r\n";
    std::uint64_t written = 0, line = 0;
    std::string block;
    char buf[160];
    bool wordDone = false;
    for (;;) {
        std::snprintf(buf, sizeof buf, "%010llu %s\r\n", static_cast<unsigned long long>(line++), text);
        const std::string numbered = buf;
        if (!wordDone && written + numbered.size() > kFileBytes - (1 << 20)) block += word, written += word.size(), wordDone = true;
        if (written + numbered.size() + last.size() + 3 > kFileBytes) break;
        block += numbered, written += numbered.size();
        if (block.size() > (1 << 20)) out << block, block.clear();
    }
    out << block << std::string(static_cast<std::size_t>(kFileBytes - written - last.size() - 2), 'x') << "\r\n" << last;
}

// 100,000 empty files, named by `name(i)`.
template <class Name>
void makeDirectory(const fs::path& dir, Name name) {
    if (fs::exists(dir / name(kDirectoryFiles - 1))) return;
    std::printf("making %d files in %s ...\n", kDirectoryFiles, dir.c_str());
    fs::create_directories(dir);
    for (int i = 0; i < kDirectoryFiles; ++i) {
        const int fd = ::open((dir / name(i)).c_str(), O_CREAT | O_WRONLY, 0644);
        if (fd >= 0) ::close(fd);
    }
}

void warm(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> buf(1 << 20);
    while (in.read(buf.data(), static_cast<std::streamsize>(buf.size()))) {
    }
}

struct Work {
    fs::path root, home;
    fs::path plain, pangram; // the two 1 GiB files, each alone in its directory
    fs::path shortNames, longNames;
};

// The menu started in `cwd`, at the file manager's bar.
std::unique_ptr<PtyChild> quilloxAt(const Work& w, const fs::path& cwd) {
    std::vector<std::string> env = kEnv;
    env.push_back("QUILLOX_HOME=" + w.home.string());
    auto p = std::make_unique<PtyChild>(std::vector<std::string>{QX_MENU_BINARY}, env, cwd.string());
    p->waitFor("developers");
    p->settle(150ms);
    p->send("\033f"); // Alt-F
    p->waitFor("Freespace");
    p->settle(150ms);
    return p;
}

Sample between(const PtyChild& p, double cpuBefore, Clock::time_point from, Clock::time_point to) {
    return {ms(from, to), (p.cpuSeconds() - cpuBefore) * 1000};
}

// Files, the only file, View: the time from the Enter on View to the first page.
Sample openViewer(PtyChild& p) {
    p.send("\033OC\033OC\r");
    p.waitFor("Files");
    p.settle(100ms);
    p.send("\r");
    p.waitFor("Delete");
    p.settle(100ms);
    const double cpu = p.cpuSeconds();
    const Clock::time_point t = Clock::now();
    p.send("\r");
    const Clock::time_point shown = p.waitFor("0000000017");
    p.settle(100ms);
    return between(p, cpu, t, shown);
}

struct ViewerRound {
    Sample open, last;
};

ViewerRound quilloxViewer(const Work& w) {
    ViewerRound r;
    auto p = quilloxAt(w, w.plain.parent_path());
    r.open = openViewer(*p);
    const double cpu = p->cpuSeconds();
    const Clock::time_point t = Clock::now();
    p->send("\033[1;5F"); // Ctrl-End
    r.last = between(*p, cpu, t, p->waitFor(kLastLineShown));
    return r;
}

ViewerRound lessViewer(const Work& w) {
    ViewerRound r;
    const Clock::time_point t = Clock::now();
    PtyChild p({"less", w.plain.filename().string()}, kEnv, w.plain.parent_path().string());
    r.open = between(p, 0, t, p.waitFor("0000000017"));
    p.settle(200ms);
    const double cpu = p.cpuSeconds();
    const Clock::time_point g = Clock::now();
    p.send("G");
    r.last = between(p, cpu, g, p.waitFor(kLastLineShown));
    return r;
}

struct SearchRound {
    Sample sample;
    bool messageShown = false; // "Searching.... " came before the page
};

// Alt-S, the word, and the time from the Enter to the page that shows it.
SearchRound quilloxSearch(const Work& w, const fs::path& file) {
    auto p = quilloxAt(w, file.parent_path());
    openViewer(*p);
    p->send("\033s"); // Alt-S
    p->waitFor("Text:");
    p->send(kNeedle);
    p->settle(150ms);
    const double cpu = p->cpuSeconds();
    const Clock::time_point t = Clock::now();
    p->send("\r");
    SearchRound r;
    r.sample = between(*p, cpu, t, p->waitFor(kWordShown, std::chrono::seconds(120)));
    r.messageShown = p->before().find("arching") != std::string::npos; // a frame may skip the "e" of "Text:"
    return r;
}

Sample runPeer(const std::vector<std::string>& argv, const fs::path& cwd) {
    const qx::bench::Timed t = qx::bench::runToEnd(argv, cwd.string());
    return {t.wall * 1000, t.cpu * 1000};
}

void searchRows(const Work& w, int rounds, const fs::path& file, const char* what) {
    Series vsGrep, vsWc;
    int shown = 0;
    std::printf("%s (load %s)\n  round   quillox wall / cpu   grep -ci wall / cpu   wc -l wall / cpu\n", what,
                qx::bench::loadAverage().c_str());
    for (int i = 0; i < rounds; ++i) {
        SearchRound q;
        Sample g, c;
        // The three take turns at going first.
        for (int k = 0; k < 3; ++k) {
            switch ((i + k) % 3) {
            case 0: q = quilloxSearch(w, file); break;
            case 1: g = runPeer({"grep", "-ci", kNeedle, file.string()}, w.root); break;
            default: c = runPeer({"wc", "-l", file.string()}, w.root); break;
            }
        }
        vsGrep.add(q.sample, g);
        vsWc.add(q.sample, c);
        shown += q.messageShown;
        std::printf("  %5d %9.2f / %-9.2f %9.2f / %-9.2f %9.2f / %-9.2f\n", i + 1, q.sample.wall, q.sample.cpu, g.wall,
                    g.cpu, c.wall, c.cpu);
    }
    std::printf("  \"Searching.... \" shown before the page in %d of %d rounds\n", shown, rounds);
    qx::bench::printRow(std::string("viewer search, ") + what, vsGrep, "grep -ci", 1.0);
    qx::bench::printRow(std::string("viewer search, ") + what, vsWc, "wc -l", 1.5);
}

struct ListRound {
    Sample sample;
    long rssOpenKb = 0, anonBeforeKb = 0, anonOpenKb = 0, anonAfterKb = 0;
};

// From the key that opens the file list to the list's count on the screen; then Esc back to
// the bar.
ListRound quilloxListing(const Work& w, const fs::path& dir) {
    auto p = quilloxAt(w, dir);
    ListRound r;
    r.anonBeforeKb = p->anonResidentKb();
    const double cpu = p->cpuSeconds();
    const Clock::time_point t = Clock::now();
    p->send("\033OC\033OC\r");
    r.sample = between(*p, cpu, t, p->waitFor(std::to_string(kDirectoryFiles))); // the list's title
    p->settle(100ms);
    r.rssOpenKb = p->statusKb("VmRSS:");
    r.anonOpenKb = p->anonResidentKb();
    p->send("\033");
    p->settle(300ms);
    r.anonAfterKb = p->anonResidentKb();
    return r;
}

// mc with the directory in its left panel (no subshell, no mouse, a home of its own).
long mcResidentKb(const Work& w, const fs::path& dir, const std::string& firstName) {
    std::vector<std::string> env = kEnv;
    env.push_back("HOME=" + (w.root / "mc-home").string());
    fs::create_directories(w.root / "mc-home");
    PtyChild p({"mc", "-u", "-d", dir.string(), w.root.string()}, env, w.root.string());
    p.waitFor(firstName);
    p.settle(300ms);
    return p.statusKb("VmRSS:");
}

void listRows(const Work& w, int rounds) {
    const auto ls = [&](const fs::path& dir) { return runPeer({"ls", "-f", dir.string()}, w.root); };
    struct Kind {
        fs::path dir;
        const char *what, *firstName; // the first name in a sorted list
    };
    for (const Kind& k : {Kind{w.shortNames, "8.3 names", "F0000000"}, Kind{w.longNames, "long names", "num~00.text"}}) {
        const fs::path& dir = k.dir;
        const char* what = k.what;
        ls(dir), quilloxListing(w, dir); // warm
        ListRound last;
        const Series s = qx::bench::alternate(
            rounds, (std::string("first visit of 100,000 files, ") + what + ", against ls -f").c_str(),
            [&] { return (last = quilloxListing(w, dir)).sample; }, [&] { return ls(dir); });
        qx::bench::printRow(std::string("file list, first visit of 100,000 files, ") + what, s, "ls -f", 1.5);
        const long mc = mcResidentKb(w, dir, k.firstName);
        qx::bench::printFigureRow(std::string("resident memory with that list open, ") + what,
                                  static_cast<double>(last.rssOpenKb) / 1024,
                                  "mc " + std::to_string(mc / 1024) + " MB", static_cast<double>(mc) / 2048, "MB");
        qx::bench::printFigureRow(std::string("memory per listed entry, ") + what,
                                  static_cast<double>(last.anonOpenKb - last.anonBeforeKb) * 1024 / kDirectoryFiles, "",
                                  250, "bytes");
        qx::bench::printFigureRow(std::string("anonymous memory kept after leaving the list, ") + what,
                                  static_cast<double>(last.anonAfterKb - last.anonBeforeKb) / 1024,
                                  "before: " + std::to_string(last.anonBeforeKb) + " KB", 2, "MB");
    }
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    Work w;
    w.root = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path() / "quillox-filemgr-bench";
    const auto wanted = [&](const char* part) {
        if (argc < 4) return true;
        for (int i = 3; i < argc; ++i)
            if (std::string(argv[i]) == part) return true;
        return false;
    };
    w.home = w.root / "home";
    w.plain = w.root / "plain" / "BIG.TXT";
    w.pangram = w.root / "pangram" / "BIG.TXT";
    w.shortNames = w.root / "short";
    w.longNames = w.root / "long";
    qx::bench::writeMenuHome(w.home);
    char name[64];
    if (wanted("view") || wanted("search")) {
        makeBigFile(w.plain, "a red hen and the old grey cat sat on the mat by the door");
        warm(w.plain);
    }
    if (wanted("view")) {
        lessViewer(w), quilloxViewer(w); // warm
        ViewerRound q, l;
        Series open, last;
        std::printf("viewer open and last page of a 1 GiB file, against less (load %s)\n",
                    qx::bench::loadAverage().c_str());
        for (int i = 0; i < rounds; ++i) {
            if (i % 2 == 0) q = quilloxViewer(w), l = lessViewer(w);
            else l = lessViewer(w), q = quilloxViewer(w);
            open.add(q.open, l.open);
            last.add(q.last, l.last);
            std::printf("  %5d open %7.2f / %-7.2f less %7.2f / %-7.2f  last page %7.2f / %-7.2f less G %7.2f / %-7.2f\n",
                        i + 1, q.open.wall, q.open.cpu, l.open.wall, l.open.cpu, q.last.wall, q.last.cpu, l.last.wall,
                        l.last.cpu);
        }
        qx::bench::printRow("viewer open, 1 GiB file", open, "less", 0.2);
        qx::bench::printRow("viewer last page, 1 GiB file", last, "less G", 1.3);
    }
    if (wanted("search")) {
        searchRows(w, rounds, w.plain, "rare letters");
        makeBigFile(w.pangram, "the quick brown fox jumps over the lazy dog");
        warm(w.pangram);
        searchRows(w, rounds, w.pangram, "common letters");
    }
    if (wanted("list")) {
        makeDirectory(w.shortNames, [&](int i) { return std::snprintf(name, sizeof name, "F%07d.TXT", i), std::string(name); });
        makeDirectory(w.longNames, [&](int i) {
            return std::snprintf(name, sizeof name, "File number %07d.text", i), std::string(name);
        });
        listRows(w, rounds);
    }
}
