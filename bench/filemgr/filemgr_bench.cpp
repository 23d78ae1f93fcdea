// The file manager against its peers, in the same run, alternating, with the ratio per round
// and CPU time beside wall time:
// - the last page of a 1 GiB text file (Ctrl-End in the viewer against less's G);
// - a search for a word near its end without regard to case (Alt-S against less -i's /);
// - the viewer's anonymous resident memory while it views and searches that file;
// - the file list of a directory of 100,000 files against ls -Ul (warm cache).
// Usage: bench_filemgr [rounds] [work directory]; the files are made once and kept there.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "pty_child.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using qx::bench::Clock;
using qx::bench::PtyChild;

constexpr std::uint64_t kFileBytes = 1ULL << 30;
constexpr int kDirectoryFiles = 100'000;
const char* const kLastLine = "LAST LINE OF THE FILE";
const char* const kNearEnd = "Zebra crossing here";

const std::vector<std::string> kEnv{"TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8", "LESS=", "LESSOPEN="};

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// The 1 GiB file: numbered lines, the word 1 MiB before the end, a last line of its own.
void makeBigFile(const fs::path& path) {
    if (fs::exists(path) && fs::file_size(path) == kFileBytes) return;
    std::printf("writing %s ...\n", path.c_str());
    std::ofstream out(path, std::ios::binary);
    const std::string word = std::string(kNearEnd) + "\r\n", last = std::string(kLastLine) + "\r\n";
    std::uint64_t written = 0, line = 0;
    char buf[128];
    auto put = [&](const std::string& s) {
        out.write(s.data(), static_cast<std::streamsize>(s.size()));
        written += s.size();
    };
    bool wordDone = false;
    for (;;) {
        std::snprintf(buf, sizeof buf, "%010llu the quick brown fox jumps over the lazy dog\r\n",
                      static_cast<unsigned long long>(line++));
        const std::string numbered = buf;
        if (!wordDone && written + numbered.size() > kFileBytes - (1 << 20)) put(word), wordDone = true;
        if (written + numbered.size() + last.size() + 3 > kFileBytes) break;
        put(numbered);
    }
    put(std::string(static_cast<std::size_t>(kFileBytes - written - last.size() - 2), 'x') + "\r\n");
    put(last);
}

void makeDirectory(const fs::path& dir) {
    if (fs::exists(dir / "F0099999.TXT")) return;
    std::printf("making %d files in %s ...\n", kDirectoryFiles, dir.c_str());
    fs::create_directories(dir);
    char name[32];
    for (int i = 0; i < kDirectoryFiles; ++i) {
        std::snprintf(name, sizeof name, "F%07d.TXT", i);
        const int fd = ::open((dir / name).c_str(), O_CREAT | O_WRONLY, 0644);
        if (fd >= 0) ::close(fd);
    }
}

void warm(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> buf(1 << 20);
    while (in.read(buf.data(), static_cast<std::streamsize>(buf.size()))) {
    }
}

struct Figures {
    double wall = 0, cpu = 0;
};

struct Work {
    fs::path root, home, data, many;
};

// The menu in the data directory, at the file manager's file list.
std::unique_ptr<PtyChild> quilloxAt(const Work& w, const fs::path& cwd) {
    std::vector<std::string> env = kEnv;
    env.push_back("QUILLOX_HOME=" + w.home.string());
    auto p = std::make_unique<PtyChild>(std::vector<std::string>{QX_MENU_BINARY}, env, cwd.string());
    p->waitFor("developers");
    p->settle(200ms);
    p->send("\033f"); // Alt-F
    p->waitFor("Freespace");
    p->settle(200ms);
    return p;
}

// Opens BIG.TXT in the viewer: Files, the file, View.
void openViewer(PtyChild& p) {
    p.send("\033OC\033OC\r");
    p.waitFor("1 Files");
    p.settle(100ms);
    p.send("\r");
    p.waitFor("Delete");
    p.settle(100ms);
    p.send("\r");
    p.waitFor("BIG.TXT");
    p.settle(300ms);
}

struct ViewerRound {
    Figures last, search;
    long rssOpen = 0, rssAfter = 0;
};

ViewerRound quilloxViewer(const Work& w) {
    ViewerRound r;
    auto p = quilloxAt(w, w.data);
    openViewer(*p);
    r.rssOpen = p->anonResidentKb();
    double cpu = p->cpuSeconds();
    Clock::time_point t = Clock::now();
    p->send("\033[1;5F"); // Ctrl-End
    r.last.wall = seconds(t, p->waitFor(kLastLine));
    p->settle(100ms);
    r.last.cpu = p->cpuSeconds() - cpu;
    p->send("\033[1;5H"); // Ctrl-Home
    p->settle(300ms);
    p->send("\033s"); // Alt-S
    p->waitFor("Text:");
    p->send("zebra");
    p->settle(200ms);
    cpu = p->cpuSeconds();
    t = Clock::now();
    p->send("\r");
    r.rssAfter = r.rssOpen;
    r.search.wall = seconds(t, p->waitFor("Zebra crossing", std::chrono::seconds(120), &r.rssAfter));
    p->settle(100ms);
    r.search.cpu = p->cpuSeconds() - cpu;
    r.rssAfter = std::max(r.rssAfter, p->anonResidentKb());
    return r;
}

ViewerRound lessViewer(const Work& w) {
    ViewerRound r;
    {
        PtyChild p({"less", "BIG.TXT"}, kEnv, w.data.string());
        p.waitFor("0000000001 the quick");
        p.settle(300ms);
        const double cpu = p.cpuSeconds();
        const Clock::time_point t = Clock::now();
        p.send("G");
        r.last.wall = seconds(t, p.waitFor(kLastLine));
        p.settle(100ms);
        r.last.cpu = p.cpuSeconds() - cpu;
    }
    PtyChild p({"less", "-i", "BIG.TXT"}, kEnv, w.data.string());
    p.waitFor("0000000001 the quick");
    p.send("/zebra");
    p.settle(300ms);
    const double cpu = p.cpuSeconds();
    const Clock::time_point t = Clock::now();
    p.send("\r");
    r.search.wall = seconds(t, p.waitFor(" crossing here", std::chrono::seconds(600)));
    p.settle(100ms);
    r.search.cpu = p.cpuSeconds() - cpu;
    return r;
}

Figures quilloxListing(const Work& w) {
    auto p = quilloxAt(w, w.many);
    const double cpu = p->cpuSeconds();
    const Clock::time_point t = Clock::now();
    p->send("\033OC\033OC\r");
    Figures f;
    f.wall = seconds(t, p->waitFor("100000 Files"));
    p->settle(100ms);
    f.cpu = p->cpuSeconds() - cpu;
    return f;
}

Figures lsListing(const Work& w) {
    const qx::bench::Timed t = qx::bench::runToEnd({"ls", "-Ul", w.many.string()}, w.root.string());
    return {t.wall, t.cpu};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    Work w;
    w.root = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path() / "quillox-filemgr-bench";
    w.home = w.root / "home";
    w.data = w.root / "data";
    w.many = w.root / "many";
    fs::create_directories(w.home);
    fs::create_directories(w.data);
    {
        std::ofstream(w.home / "Quillox.dat", std::ios::binary) << "#1]Alpha]echo alpha]\r\n";
        std::ofstream(w.home / "Quillox.prm", std::ios::binary) << " 422 524 79 31241 30 31 78176252 719 311881\r\n";
    }
    makeBigFile(w.data / "BIG.TXT");
    makeDirectory(w.many);
    warm(w.data / "BIG.TXT");
    lsListing(w);
    const double matchAt = static_cast<double>(kFileBytes - (1 << 20));

    std::vector<double> lastRatio, searchRatio, listRatio, quilloxGBs;
    long rssGrowth = 0;
    std::printf("%-6s %-28s %-28s %-8s\n", "round", "quillox wall / cpu (s)", "peer wall / cpu (s)", "ratio");
    for (int i = 0; i < rounds; ++i) {
        ViewerRound q, l;
        if (i % 2 == 0) q = quilloxViewer(w), l = lessViewer(w);
        else l = lessViewer(w), q = quilloxViewer(w);
        Figures ql, ll;
        if (i % 2 == 0) ql = quilloxListing(w), ll = lsListing(w);
        else ll = lsListing(w), ql = quilloxListing(w);
        lastRatio.push_back(q.last.wall / l.last.wall);
        searchRatio.push_back(l.search.wall / q.search.wall);
        listRatio.push_back(ql.wall / ll.wall);
        quilloxGBs.push_back(matchAt / q.search.wall / 1e9);
        rssGrowth = std::max(rssGrowth, q.rssAfter - q.rssOpen);
        std::printf("%-6d last page   %8.4f / %-8.4f   less G    %8.4f / %-8.4f  %.2f x less\n", i + 1, q.last.wall,
                    q.last.cpu, l.last.wall, l.last.cpu, lastRatio.back());
        std::printf("%-6s search     %8.4f / %-8.4f   less -i / %8.4f / %-8.4f  %.1f x faster, %.2f GB/s\n", "",
                    q.search.wall, q.search.cpu, l.search.wall, l.search.cpu, searchRatio.back(), quilloxGBs.back());
        std::printf("%-6s 100k files %8.4f / %-8.4f   ls -Ul    %8.4f / %-8.4f  %.2f x ls\n", "", ql.wall, ql.cpu,
                    ll.wall, ll.cpu, listRatio.back());
        std::printf("%-6s RssAnon viewer open %ld KB, highest while searching %ld KB (+%ld KB)\n", "", q.rssOpen,
                    q.rssAfter, q.rssAfter - q.rssOpen);
    }
    std::printf("\nmedians over %d rounds:\n", rounds);
    std::printf("  last page: %.2f x less's G (target <= 1, or under 0.1 s)\n", median(lastRatio));
    std::printf("  search without regard to case: %.2f GB/s, %.1f x less -i (targets >= 1 GB/s, >= 30 x)\n",
                median(quilloxGBs), median(searchRatio));
    std::printf("  100,000 files listed: %.2f x ls -Ul (target <= 1.5)\n", median(listRatio));
    std::printf("  anonymous resident memory grew by at most %ld KB (target <= 2048 KB)\n", rssGrowth);
}
