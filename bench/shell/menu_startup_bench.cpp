// Start-up to the first complete main-menu frame with a 10,000-entry menu file, against
// dialog --menu with the same entries, both on an 80 x 25 pseudo-terminal in the same run;
// and the bytes written for one Down key in the main menu.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "pty_session.h"

namespace {

namespace fs = std::filesystem;
using qx::bench::PtySession;
using namespace std::chrono_literals;

constexpr int kEntries = 10000;
constexpr auto kQuiet = 150ms;
const char* const kDown = "\033OB"; // both turn on application cursor keys

std::string itemName(int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "Item%05d", i);
    return buf;
}

// A home with the menu file and a parameter file (so no colour question is asked).
struct Home {
    fs::path dir;
    Home() {
        dir = fs::temp_directory_path() / ("quillox-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::ofstream dat(dir / "Quillox.dat", std::ios::binary);
        for (int i = 1; i <= kEntries; ++i)
            dat << (i == 1 ? "#1]" : "") << itemName(i) << "]echo " << i << "]\r\n";
        std::ofstream prm(dir / "Quillox.prm", std::ios::binary);
        prm << " 422 524 79 31241 30 31 78176252 719 311881\r\n";
    }
    ~Home() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

Home& home() {
    static Home h;
    return h;
}

const std::vector<std::string> kTermEnv{"TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8"};

std::unique_ptr<PtySession> startQuillox() {
    std::vector<std::string> env = kTermEnv;
    env.push_back("QUILLOX_HOME=" + home().dir.string());
    return std::make_unique<PtySession>(std::vector<std::string>{QX_MENU_BINARY}, env);
}

std::unique_ptr<PtySession> startDialog() {
    std::vector<std::string> argv{"dialog", "--title", "Main Menu", "--menu", "Choose an entry", "25", "80", "17"};
    for (int i = 1; i <= kEntries; ++i) {
        argv.push_back(itemName(i));
        argv.push_back("echo " + std::to_string(i));
    }
    return std::make_unique<PtySession>(argv, kTermEnv);
}

// A frame is complete when the first page's entries and the last text of the screen's
// bottom (the status line, dialog's buttons) have arrived; both draw from the top down. The
// first letters of dialog's tags and buttons come in colours of their own, so the markers
// leave them out. The clock, which draws itself on the next timer tick, is not waited for.
const std::vector<std::string> kQuilloxFrame{"tem00003", "developers"};
const std::vector<std::string> kDialogFrame{"tem00003", "ancel"};

template <class Start>
void firstFrame(benchmark::State& state, Start start, const std::vector<std::string>& frame) {
    for (auto _ : state) {
        auto session = start();
        const auto last = session->readUntil(frame);
        state.SetIterationTime(std::chrono::duration<double>(last - session->started()).count());
    }
}

// The fewest bytes seen for one Down key (a clock update may fall into a measurement).
template <class Start>
void downKeyBytes(benchmark::State& state, Start start, const std::vector<std::string>& frame) {
    std::size_t fewest = SIZE_MAX;
    for (auto _ : state) {
        auto session = start();
        session->readUntil(frame);
        session->drain(kQuiet);
        session->send(kDown);
        fewest = std::min(fewest, session->drain(kQuiet));
    }
    state.counters["bytes"] = static_cast<double>(fewest);
}

void BM_QuilloxFirstFrame(benchmark::State& s) { firstFrame(s, startQuillox, kQuilloxFrame); }
void BM_DialogFirstFrame(benchmark::State& s) { firstFrame(s, startDialog, kDialogFrame); }
void BM_QuilloxDownKeyBytes(benchmark::State& s) { downKeyBytes(s, startQuillox, kQuilloxFrame); }
void BM_DialogDownKeyBytes(benchmark::State& s) { downKeyBytes(s, startDialog, kDialogFrame); }

BENCHMARK(BM_QuilloxFirstFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DialogFirstFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuilloxDownKeyBytes)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DialogDownKeyBytes)->Iterations(3)->Unit(benchmark::kMillisecond);

// Prints the start-up ratio against the target after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto q = find("BM_QuilloxFirstFrame"), d = find("BM_DialogFirstFrame");
        if (q > 0 && d > 0)
            std::printf("start-up to first main-menu frame, %d entries: quillox %.1f ms, dialog %.1f ms, "
                        "ratio %.2f (target <= 0.50)\n",
                        kEntries, q, d, q / d);
    }

private:
    double find(const std::string& prefix) const {
        for (const auto& [name, t] : times_)
            if (name.rfind(prefix, 0) == 0) return t;
        return 0;
    }
    std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
