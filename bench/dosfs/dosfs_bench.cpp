// What users feel of the file services, each against a peer in the same run:
//  - FILECOUNT and then a FINDFIRST / FINDNEXT pass over a directory of 100,000 files, as the
//    file picker lists a directory, against `ls -f` on the same directory (target: at most
//    1.5 times its time);
//  - FREADLINE, line by line until FEOF, over a 1 GiB text file (target: 500 MB/s or more).
// The data is made in a temporary directory and removed afterwards.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "dosfs/dosfs.h"
#include "platform/dos/dos.h"
#include "platform/host/headless_terminal.h"
#include "platform/machine.h"

extern char** environ;

namespace {

using namespace qx;

constexpr int kFiles = 100'000;
constexpr std::uint64_t kTextBytes = 1ull << 30;

std::string tempRoot;

std::string dirPath() { return tempRoot + "/many"; }
std::string textPath() { return tempRoot + "/BIG.TXT"; }

void makeRoot() {
    char pattern[] = "/tmp/qxbench-XXXXXX";
    tempRoot = ::mkdtemp(pattern);
}

// The data each benchmark needs, made the first time it is needed.
void ensureFiles() {
    if (std::filesystem::exists(dirPath())) return;
    std::filesystem::create_directory(dirPath());
    char name[64];
    for (int i = 0; i < kFiles; ++i) {
        std::snprintf(name, sizeof name, "/file%06d.txt", i);
        ::close(::open((dirPath() + name).c_str(), O_CREAT | O_WRONLY, 0644));
    }
}

// Lines of 10 to 130 characters, CR LF ended.
void ensureText() {
    if (std::filesystem::exists(textPath())) return;
    std::FILE* f = std::fopen(textPath().c_str(), "wb");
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

struct Booted {
    host::FakeClock clock;
    host::HeadlessTerminal term{clock};
    Machine machine{term, clock};
    DosScope scope;
    Booted() : scope(machine, config()) {}
    static DosConfig config() {
        DosConfig c;
        c.drives = dos::DriveMap::parse("C=" + tempRoot);
        c.startDirectory = tempRoot;
        return c;
    }
};

void BM_LsF(benchmark::State& state) {
    ensureFiles();
    const std::string dir = dirPath();
    for (auto _ : state) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        char* argv[] = {const_cast<char*>("ls"), const_cast<char*>("-f"), const_cast<char*>(dir.c_str()), nullptr};
        pid_t pid = 0;
        if (posix_spawnp(&pid, "ls", &actions, nullptr, argv, environ) != 0) {
            state.SkipWithError("ls did not start");
            return;
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        posix_spawn_file_actions_destroy(&actions);
    }
}

// The directory's names and aliases are known from an earlier listing, as they are once a
// directory has been visited in a run.
void BM_FileCountAndFind(benchmark::State& state) {
    ensureFiles();
    Booted dos;
    FILECOUNT("C:\\MANY\\*.*");
    for (auto _ : state) {
        const int count = FILECOUNT("C:\\MANY\\*.*");
        int found = 0;
        for (std::string n = FINDFIRST("C:\\MANY\\*.*"); !n.empty(); n = FINDNEXT()) ++found;
        if (count != kFiles || found != kFiles) state.SkipWithError("wrong count");
    }
}

// The first visit of the directory in a run: its names are read and aliases given too.
void BM_FileCountAndFindFirstVisit(benchmark::State& state) {
    ensureFiles();
    for (auto _ : state) {
        Booted dos;
        const int count = FILECOUNT("C:\\MANY\\*.*");
        int found = 0;
        for (std::string n = FINDFIRST("C:\\MANY\\*.*"); !n.empty(); n = FINDNEXT()) ++found;
        if (count != kFiles || found != kFiles) state.SkipWithError("wrong count");
    }
}

void BM_FreadlineGiB(benchmark::State& state) {
    ensureText();
    Booted dos;
    std::uint64_t bytes = 0;
    for (auto _ : state) {
        const int h = FOPEN("C:\\BIG.TXT", 0);
        std::size_t lines = 0;
        while (!FEOF(h)) {
            benchmark::DoNotOptimize(FREADLINE(h));
            ++lines;
        }
        bytes += static_cast<std::uint64_t>(FLEN(h));
        FCLOSE(h);
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

BENCHMARK(BM_LsF)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_FileCountAndFind)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_FileCountAndFindFirstVisit)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_FreadlineGiB)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Prints the figures the targets speak of beside the usual table.
class TargetReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& r : runs) {
            seconds_[r.benchmark_name()] = r.GetAdjustedRealTime();
            if (r.counters.count("bytes_per_second")) rate_ = r.counters.at("bytes_per_second");
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double ls = seconds_["BM_LsF/min_time:2.000/real_time"],
                     ours = seconds_["BM_FileCountAndFind/min_time:2.000/real_time"];
        const double first = seconds_["BM_FileCountAndFindFirstVisit/min_time:2.000/real_time"];
        if (ls > 0) std::printf("FILECOUNT + find / ls -f: %.2f (first visit %.2f); target <= 1.5\n", ours / ls, first / ls);
        if (rate_ > 0) std::printf("FREADLINE: %.0f MB/s; target >= 500\n", rate_ / 1e6);
    }

private:
    std::map<std::string, double> seconds_;
    double rate_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    makeRoot();
    TargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::error_code ec;
    std::filesystem::remove_all(tempRoot, ec);
    benchmark::Shutdown();
    return 0;
}
