// What the curses backend costs on a real pseudo-terminal: bytes written for a one-cell change
// and for moving a highlight bar, and wake-ups and CPU while the machine idles with a tick hook.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host/curses/curses_terminal.h"
#include "platform/machine.h"

namespace {

using namespace qx;
using Steady = std::chrono::steady_clock;

class Pty {
public:
    Pty(int rows, int cols) {
        winsize ws{static_cast<unsigned short>(rows), static_cast<unsigned short>(cols), 0, 0};
        if (::openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) std::abort();
    }
    ~Pty() {
        ::close(slave_);
        ::close(master_);
    }
    int slave() const { return slave_; }
    // Bytes written to the terminal since the last call (read until quiet).
    std::size_t drain(int quietMs = 5) const {
        std::size_t total = 0;
        char buf[65536];
        for (;;) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, quietMs) <= 0) return total;
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n <= 0) return total;
            total += static_cast<std::size_t>(n);
        }
    }

private:
    int master_ = -1, slave_ = -1;
};

host::CursesOptions on(const Pty& pty, const char* term) {
    host::CursesOptions o;
    o.in_fd = o.out_fd = pty.slave();
    o.term = term;
    return o;
}

// A menu screen: blue desktop, a framed list of 15 entries 30 cells wide.
struct MenuScreen {
    static constexpr int kTop = 5, kLeft = 25, kWidth = 30, kEntries = 15;
    std::vector<std::uint8_t> cells = std::vector<std::uint8_t>(80 * 25 * 2);
    host::Frame frame;
    MenuScreen() {
        for (int i = 0; i < 80 * 25; ++i) cells[i * 2] = 0xB1, cells[i * 2 + 1] = 0x17;
        for (int r = 0; r < kEntries; ++r) {
            const std::string text = "  Entry number " + std::to_string(r + 1);
            for (int c = 0; c < kWidth; ++c) {
                put(kTop + r, kLeft + c, c < static_cast<int>(text.size()) ? text[c] : ' ', 0x1F);
            }
        }
        frame.cells = cells.data();
        frame.cursor_start = 0x20;
        frame.blink = false;
    }
    void put(int row, int col, char ch, std::uint8_t attr) {
        cells[(row * 80 + col) * 2] = static_cast<std::uint8_t>(ch);
        cells[(row * 80 + col) * 2 + 1] = attr;
    }
    void bar(int entry, std::uint8_t attr) {
        for (int c = 0; c < kWidth; ++c) cells[((kTop + entry) * 80 + kLeft + c) * 2 + 1] = attr;
    }
};

std::size_t capLength(const char* name, int p1, int p2 = 0) {
    const char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return 0;
    const char* r = tiparm(s, p1, p2);
    return r ? std::string(r).size() : 0;
}

void oneCellChange(benchmark::State& state, const char* term) {
    Pty pty(25, 80);
    host::CursesTerminal t(on(pty, term));
    MenuScreen s;
    t.present(s.frame);
    pty.drain(30);
    std::size_t bytes = 0;
    int n = 0;
    for (auto _ : state) {
        s.put(2, 70, static_cast<char>('0' + n % 10), 0x1E); // a clock digit ticking
        const auto start = Steady::now();
        t.present(s.frame);
        state.SetIterationTime(std::chrono::duration<double>(Steady::now() - start).count());
        bytes += pty.drain();
        ++n;
    }
    state.counters["bytes_per_change"] = static_cast<double>(bytes) / n;
    state.counters["target_max"] = 48;
}

void highlightBarMove(benchmark::State& state, const char* term) {
    Pty pty(25, 80);
    host::CursesTerminal t(on(pty, term));
    MenuScreen s;
    int at = 0;
    s.bar(at, 0x70);
    t.present(s.frame);
    pty.drain(30);
    std::size_t bytes = 0, minimum = 0;
    int n = 0;
    for (auto _ : state) {
        const int next = (at + 1) % MenuScreen::kEntries;
        s.bar(at, 0x1F);
        s.bar(next, 0x70);
        const auto start = Steady::now();
        t.present(s.frame);
        state.SetIterationTime(std::chrono::duration<double>(Steady::now() - start).count());
        bytes += pty.drain();
        // The least any terminal program could send: for each of the two rows a cursor move,
        // the colours and the 30 characters.
        const auto row = [&](int entry, int fg, int bg) {
            return capLength("cup", MenuScreen::kTop + entry, MenuScreen::kLeft) + capLength("setaf", fg) +
                   capLength("setab", bg) + MenuScreen::kWidth;
        };
        minimum += row(at, 15, 4) + row(next, 0, 7);
        at = next;
        ++n;
    }
    state.counters["bytes_per_move"] = static_cast<double>(bytes) / n;
    state.counters["minimum_bytes"] = static_cast<double>(minimum) / n;
    state.counters["ratio_to_minimum"] = static_cast<double>(bytes) / static_cast<double>(minimum);
    state.counters["target_ratio_max"] = 1.2;
}

double cpuSeconds() {
    rusage u{};
    ::getrusage(RUSAGE_THREAD, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// A key wait of the program (keyboard query, then the pump) with an INT 1Ch hook counting
// ticks, on the real clock, for a few seconds.
void idleWithTickHook(benchmark::State& state) {
    const char* env = std::getenv("QX_BENCH_IDLE_SECONDS");
    const double seconds = env ? std::atof(env) : 3.0;
    Pty pty(25, 80);
    host::CursesTerminal t(on(pty, "xterm-256color"));
    host::RealClock clock;
    Machine m(t, clock);
    long ticks = 0;
    const FarPtr hook = m.allocProgramStub();
    const FarPtr previous = m.vector(0x1C);
    m.installNative(hook, [&] {
        ++ticks;
        m.callFar(previous);
    });
    m.setVector(0x1C, hook);
    for (auto _ : state) {
        m.render();
        pty.drain(30);
        const auto wakeupsBefore = t.wakeups();
        const long ticksBefore = ticks;
        const double cpuBefore = cpuSeconds();
        const auto start = Steady::now();
        while (std::chrono::duration<double>(Steady::now() - start).count() < seconds) {
            if (!m.keyAvailable()) m.idleQuery();
        }
        const double elapsed = std::chrono::duration<double>(Steady::now() - start).count();
        state.SetIterationTime(elapsed);
        state.counters["wakeups_per_s"] = static_cast<double>(t.wakeups() - wakeupsBefore) / elapsed;
        state.counters["cpu_percent"] = 100.0 * (cpuSeconds() - cpuBefore) / elapsed;
        state.counters["ticks_per_s"] = static_cast<double>(ticks - ticksBefore) / elapsed;
        state.counters["target_wakeups_max"] = 2;
        state.counters["target_cpu_percent_max"] = 0.1;
    }
}

} // namespace

int main(int argc, char** argv) {
    for (const char* term : {"xterm-256color", "tmux-256color"}) {
        benchmark::RegisterBenchmark((std::string("OneCellChange/") + term).c_str(), oneCellChange, term)
            ->UseManualTime()->Iterations(200);
        benchmark::RegisterBenchmark((std::string("HighlightBarMove/") + term).c_str(), highlightBarMove, term)
            ->UseManualTime()->Iterations(200);
    }
    benchmark::RegisterBenchmark("IdleWithTickHook", idleWithTickHook)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
