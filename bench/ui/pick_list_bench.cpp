// MAXCHOICE over 100,000 options against the same over 10, with the real terminal backend
// drawing on a pseudo-terminal: the time from the call to its first frame, the time from a
// Down key to the frame that shows it, and the bytes the backend writes for that key against
// the bytes it writes to repaint the two option lines the key changes.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/console.h"
#include "platform/host/clock.h"
#include "platform/host/curses/curses_terminal.h"
#include "platform/host/headless_terminal.h"
#include "platform/host/pc_keys.h"
#include "platform/machine.h"
#include "ui/pick_list.h"

namespace {

using Steady = std::chrono::steady_clock;
using namespace qx;

// The window: 10 option lines, so both lists draw the same number of lines.
constexpr int kTop = 3, kLeft = 6, kBottom = kTop + 13, kRight = 73;
constexpr int kWidth = kRight - kLeft - 1;

// The curses backend on a pseudo-terminal whose other end is read here to count bytes; input
// comes from a script instead of the terminal, so that every step is measured without waiting.
class PtyTerminal final : public host::Terminal {
public:
    PtyTerminal() {
        winsize ws{};
        ws.ws_row = 25;
        ws.ws_col = 80;
        if (::openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) throw std::runtime_error("openpty");
        ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
        host::CursesOptions o;
        o.in_fd = o.out_fd = slave_;
        o.term = "xterm-256color";
        curses_ = std::make_unique<host::CursesTerminal>(o);
        drain();
    }
    ~PtyTerminal() override {
        curses_.reset();
        drain();
        ::close(slave_);
        ::close(master_);
    }

    std::deque<host::KeyInput> script;
    std::function<void(const host::Frame&)> onPresent;
    Steady::time_point delivered; // when the last scripted key was handed over

    void present(const host::Frame& f) override {
        curses_->present(f);
        if (onPresent) onPresent(f);
    }
    // Presents without telling onPresent (for the reference repaint).
    std::size_t presentQuietly(const host::Frame& f) {
        drain();
        curses_->present(f);
        return drain();
    }
    std::vector<host::HostEvent> wait(host::Clock&, std::optional<host::LocalMicros>) override {
        if (script.empty()) throw host::ScriptExhausted();
        host::HostEvent e;
        e.kind = host::HostEvent::Key;
        e.key = script.front();
        script.pop_front();
        delivered = Steady::now();
        return {e};
    }
    std::vector<host::HostEvent> poll(host::Clock&) override { return {}; }
    int rows() const override { return 25; }
    int cols() const override { return 80; }
    bool hasMouse() const override { return true; }
    void trackMotion(bool on) override { curses_->trackMotion(on); }
    void bell() override {}
    void suspend() override {}
    void resume() override {}

    // Bytes the backend has written since the last call.
    std::size_t drain() {
        std::size_t total = 0;
        char buf[65536];
        for (;;) {
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n <= 0) break;
            total += static_cast<std::size_t>(n);
        }
        return total;
    }

private:
    int master_ = -1, slave_ = -1;
    std::unique_ptr<host::CursesTerminal> curses_;
};

struct Rig {
    host::FakeClock clock;
    PtyTerminal term;
    Machine m{term, clock};
    ConsoleScope console{m};
    Rig() {
        M_DATA(16, 3);
        M_DATA(22, 1); // each run leaves the screen as it found it
        STANDARD(0x1F);
        ENHANCED(0x70);
        M_TITLE("Options");
        CLS(0x07, "\xB1");
    }
};

Rig& rig() {
    static Rig r;
    return r;
}

const std::vector<std::string>& options(int n) {
    static std::map<int, std::vector<std::string>> made;
    auto& v = made[n];
    if (v.empty())
        for (int i = 1; i <= n; ++i) v.push_back("Option number " + std::to_string(i) + " of the list");
    return v;
}

struct Session {
    double openSeconds = 0, downSeconds = 0;
    std::size_t downBytes = 0, referenceBytes = 0, changedCells = 0;
};

// One pick list: opened, one Down key, Esc.
Session runSession(int n) {
    Rig& r = rig();
    Session s;
    int presents = 0;
    bool downPending = false;
    std::vector<std::uint8_t> before;
    Steady::time_point start;
    r.term.script = {host::pckey::pad(host::pckey::Pad::Down), host::pckey::esc()};
    r.term.onPresent = [&](const host::Frame& f) {
        const Steady::time_point now = Steady::now();
        const std::size_t bytes = r.term.drain();
        const std::size_t cells = static_cast<std::size_t>(f.rows * f.cols * 2);
        if (presents++ == 0) {
            s.openSeconds = std::chrono::duration<double>(now - start).count();
            before.assign(f.cells, f.cells + cells);
            downPending = true;
            return;
        }
        if (!downPending || r.term.script.size() != 1) return;
        downPending = false;
        s.downSeconds = std::chrono::duration<double>(now - r.term.delivered).count();
        s.downBytes = bytes;
        for (std::size_t i = 0; i < cells; i += 2)
            if (f.cells[i] != before[i] || f.cells[i + 1] != before[i + 1]) ++s.changedCells;
        // The reference: the same backend repainting exactly the two option lines.
        std::vector<std::uint8_t> other(f.cells, f.cells + cells);
        for (int row : {kTop + 1, kTop + 2})
            for (int col = kLeft + 1; col < kRight; ++col)
                other[static_cast<std::size_t>((row * f.cols + col) * 2 + 1)] = 0x4E;
        host::Frame g = f;
        g.cells = other.data();
        r.term.presentQuietly(g);
        s.referenceBytes = r.term.presentQuietly(f);
    };
    int top = kTop, left = kLeft, bottom = kBottom, right = kRight;
    start = Steady::now();
    const int result = MAXCHOICE(top, left, bottom, right, options(n));
    r.term.onPresent = nullptr;
    if (result != 0) throw std::runtime_error("the pick list did not end with Esc");
    return s;
}

std::map<std::string, double> g_figures;

void BM_PickListOpen(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) state.SetIterationTime(runSession(n).openSeconds);
}

void BM_PickListDownKey(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Session last;
    for (auto _ : state) {
        last = runSession(n);
        state.SetIterationTime(last.downSeconds);
    }
    state.counters["bytes"] = static_cast<double>(last.downBytes);
    state.counters["two_lines_bytes"] = static_cast<double>(last.referenceBytes);
    state.counters["changed_cells"] = static_cast<double>(last.changedCells);
    g_figures["bytes/" + std::to_string(n)] = static_cast<double>(last.downBytes);
    g_figures["ref/" + std::to_string(n)] = static_cast<double>(last.referenceBytes);
    g_figures["cells/" + std::to_string(n)] = static_cast<double>(last.changedCells);
}

BENCHMARK(BM_PickListOpen)->Arg(10)->Arg(100000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PickListDownKey)->Arg(10)->Arg(100000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Prints the figures against their targets after the usual table.
class TargetReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* what : {"BM_PickListOpen", "BM_PickListDownKey"}) {
            const double small = times_[std::string(what) + "/10/manual_time"];
            const double big = times_[std::string(what) + "/100000/manual_time"];
            if (small > 0)
                std::printf("%s: 10 options %.1f us, 100000 options %.1f us, ratio %.2f (target <= 2)\n", what,
                            small, big, big / small);
        }
        const double bytes = g_figures["bytes/100000"], ref = g_figures["ref/100000"];
        if (ref > 0)
            std::printf("Down key over 100000 options: %.0f bytes written, %.0f to repaint the two option lines "
                        "(%d cells each), ratio %.2f (target <= 1.2); %.0f cells changed\n",
                        bytes, ref, kWidth, bytes / ref, g_figures["cells/100000"]);
    }

private:
    std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    TargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
