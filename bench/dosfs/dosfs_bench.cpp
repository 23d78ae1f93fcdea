// What users feel of the file services, each against a peer in the same run, the peers
// alternating with the ratio taken per round, CPU time (user + system, every thread) beside
// wall time. The page cache is warm: each program read the directory just before.
//  - FILECOUNT and then a FINDFIRST / FINDNEXT pass over a directory of 100,000 files, as the
//    file picker lists a directory, against `ls -f` (names only) and `ls -Ul` (which, like the
//    search, reads every entry's attributes) on the same directory (target: at most 1.5 times
//    `ls -Ul`); once for a directory visited before in the run (names and aliases known) and
//    once for the first visit;
//  - FREADLINE, line by line until FEOF, over a 1 GiB text file (target: 500 MB/s or more).
// The data is made in a temporary directory and removed afterwards.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "dosfs/dosfs.h"
#include "platform/dos/dos.h"
#include "platform/host/headless_terminal.h"
#include "platform/machine.h"

extern char** environ;

namespace {

using namespace qx;
using Steady = std::chrono::steady_clock;

constexpr int kFiles = 100'000;
constexpr int kRounds = 9;
constexpr std::uint64_t kTextBytes = 1ull << 30;

struct Scratch {
    std::string root;
    Scratch() {
        char pattern[] = "/tmp/qxbench-XXXXXX";
        root = ::mkdtemp(pattern);
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    std::string many() const { return root + "/many"; }
    std::string text() const { return root + "/BIG.TXT"; }
    void makeFiles() const {
        std::filesystem::create_directory(many());
        char name[64];
        for (int i = 0; i < kFiles; ++i) {
            std::snprintf(name, sizeof name, "/file%06d.txt", i);
            ::close(::open((many() + name).c_str(), O_CREAT | O_WRONLY, 0644));
        }
    }
    // Lines of 10 to 130 characters, CR LF ended.
    void makeText() const {
        std::FILE* f = std::fopen(text().c_str(), "wb");
        std::mt19937 rng(7);
        std::string line;
        std::uint64_t written = 0;
        while (written < kTextBytes) {
            line.assign(10 + rng() % 121, static_cast<char>('a' + rng() % 26));
            line += "\r\n";
            std::fwrite(line.data(), 1, line.size(), f);
            written += line.size();
        }
        std::fclose(f);
    }
};

struct Booted {
    host::FakeClock clock;
    host::HeadlessTerminal term{clock};
    Machine machine{term, clock};
    DosScope scope;
    explicit Booted(const std::string& root) : scope(machine, config(root)) {}
    static DosConfig config(const std::string& root) {
        DosConfig c;
        c.drives = dos::DriveMap::parse("C=" + root);
        c.startDirectory = root;
        return c;
    }
};

struct Sample {
    double wallMs = 0, cpuMs = 0;
};

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; }

// `ls` with its output thrown away.
Sample runLs(const char* flags, const std::string& dir) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>("ls"), const_cast<char*>(flags), const_cast<char*>(dir.c_str()), nullptr};
    const auto t0 = Steady::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, "ls", &actions, nullptr, argv, environ) != 0) std::abort();
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    posix_spawn_file_actions_destroy(&actions);
    return {std::chrono::duration<double, std::milli>(Steady::now() - t0).count(),
            (seconds(usage.ru_utime) + seconds(usage.ru_stime)) * 1000};
}

// The work in this process, with the CPU of every thread it ran.
Sample inProcess(const std::function<void()>& work) {
    rusage a{}, b{};
    getrusage(RUSAGE_SELF, &a);
    const auto t0 = Steady::now();
    work();
    const double wall = std::chrono::duration<double, std::milli>(Steady::now() - t0).count();
    getrusage(RUSAGE_SELF, &b);
    return {wall, (seconds(b.ru_utime) - seconds(a.ru_utime) + seconds(b.ru_stime) - seconds(a.ru_stime)) * 1000};
}

void countAndFind() {
    const int count = FILECOUNT("C:\\MANY\\*.*");
    int found = 0;
    for (std::string n = FINDFIRST("C:\\MANY\\*.*"); !n.empty(); n = FINDNEXT()) ++found;
    if (count != kFiles || found != kFiles) {
        std::fprintf(stderr, "wrong count: %d, %d\n", count, found);
        std::exit(1);
    }
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Series {
    const char* name;
    std::vector<double> wall, cpu;
    void add(const Sample& s) { wall.push_back(s.wallMs), cpu.push_back(s.cpuMs); }
};

void printRatio(const char* what, const Series& a, const Series& b, double target) {
    std::vector<double> r;
    for (std::size_t i = 0; i < a.wall.size(); ++i) r.push_back(a.wall[i] / b.wall[i]);
    const auto [lo, hi] = std::minmax_element(r.begin(), r.end());
    std::printf("  %s / %s per round: median %.2f, range %.2f-%.2f", a.name, b.name, median(r), *lo, *hi);
    if (target > 0) std::printf("; target <= %.2f: %s", target, median(r) <= target ? "met" : "NOT met");
    std::printf("  (%s)\n", what);
}

void directories(const Scratch& s) {
    s.makeFiles();
    Booted known(s.root);
    countAndFind(); // names and aliases known from here on
    runLs("-f", s.many());
    runLs("-Ul", s.many());
    Series visited{"search, visited", {}, {}}, first{"search, first visit", {}, {}}, lsF{"ls -f", {}, {}},
        lsUl{"ls -Ul", {}, {}};
    for (int r = 0; r < kRounds; ++r) {
        // Each round in another order, so no one always follows the same one.
        const std::function<void()> steps[] = {
            [&] { visited.add(inProcess(countAndFind)); },
            [&] {
                first.add(inProcess([&] {
                    Booted fresh(s.root);
                    countAndFind();
                }));
            },
            [&] { lsF.add(runLs("-f", s.many())); },
            [&] { lsUl.add(runLs("-Ul", s.many())); },
        };
        for (int k = 0; k < 4; ++k) steps[(k + r) % 4]();
    }
    std::printf("FILECOUNT + FINDFIRST/FINDNEXT over %d files (%d rounds, warm cache), medians:\n", kFiles, kRounds);
    for (const Series* x : {&visited, &first, &lsF, &lsUl})
        std::printf("  %-20s wall %7.2f ms   cpu %7.2f ms\n", x->name, median(x->wall), median(x->cpu));
    printRatio("names known", visited, lsUl, 1.5);
    printRatio("names known", visited, lsF, 0);
    printRatio("first visit", first, lsUl, 0);
    printRatio("first visit", first, lsF, 0);
}

void lines(const Scratch& s) {
    s.makeText();
    Booted dos(s.root);
    std::vector<double> rates, cpu;
    for (int r = 0; r < 3; ++r) {
        std::uint64_t bytes = 0;
        const Sample t = inProcess([&] {
            const int h = FOPEN("C:\\BIG.TXT", 0);
            while (!FEOF(h)) FREADLINE(h);
            bytes = static_cast<std::uint64_t>(FLEN(h));
            FCLOSE(h);
        });
        rates.push_back(static_cast<double>(bytes) / (t.wallMs / 1000) / 1e6);
        cpu.push_back(t.cpuMs);
    }
    const double rate = median(rates);
    std::printf("FREADLINE over 1 GiB (warm cache): %.0f MB/s, cpu %.0f ms; target >= 500: %s\n", rate, median(cpu),
                rate >= 500 ? "met" : "NOT met");
}

} // namespace

int main(int argc, char** argv) {
    // Only the parts named ("directory", "lines"), or both.
    const auto wanted = [&](const char* part) {
        if (argc < 2) return true;
        for (int i = 1; i < argc; ++i)
            if (std::string(argv[i]) == part) return true;
        return false;
    };
    Scratch scratch;
    if (wanted("directory")) directories(scratch);
    if (wanted("lines")) lines(scratch);
    return 0;
}
