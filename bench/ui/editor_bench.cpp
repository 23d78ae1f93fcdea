// The text editor on a 10 MB text against the same editor on a 1 KB text, in the same run,
// alternating which goes first: Down, End, a letter and Backspace in the middle of the text,
// on 80-column lines and on one long line (wrapped at the line length of 256). Each key goes
// the whole way a user's key goes: the machine's event pump, the key poll, the editor, its
// key-handling function drawing the position, and the frame handed to the terminal. A key's
// time runs from the terminal handing it over to the program's next wait for input; CPU time
// (this thread's) is measured beside wall time. Ratio per round, 10 MB over 1 KB; target <= 2.
#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/console.h"
#include "platform/host/clock.h"
#include "platform/host/pc_keys.h"
#include "platform/host/terminal.h"
#include "platform/machine.h"
#include "ui/text_editor.h"
#include "ui/text_editor_buffer.h"
#include "ui/text_editor_view.h"

namespace {

using namespace qx;
namespace pckey = host::pckey;

constexpr int kKinds = 4;
const char* const kKindNames[kKinds] = {"Down", "End", "letter", "Backspace"};
constexpr int kRounds = 5;
constexpr int kGroups = 400; // key groups per session

double wallNow() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }
double cpuNow() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

struct Sums {
    std::array<double, kKinds> wall{}, cpu{};
    std::array<int, kKinds> n{};
    double wallUs(int k) const { return n[k] ? wall[k] / n[k] * 1e6 : 0; }
    double cpuUs(int k) const { return n[k] ? cpu[k] / n[k] * 1e6 : 0; }
};

// Hands over scripted keys one per wait and times each from its hand-over to the next wait.
class ScriptTerminal final : public host::Terminal {
public:
    struct Step {
        host::KeyInput key;
        int kind; // which figure it counts for, -1 for none
    };
    std::deque<Step> script;
    Sums sums;

    void present(const host::Frame& f) override {
        cells_.assign(f.cells, f.cells + static_cast<std::size_t>(f.rows * f.cols * 2));
    }
    std::vector<host::HostEvent> wait(host::Clock&, std::optional<host::LocalMicros>) override {
        const double w = wallNow(), c = cpuNow();
        if (pending_ >= 0) {
            sums.wall[pending_] += w - wall_;
            sums.cpu[pending_] += c - cpu_;
            ++sums.n[pending_];
        }
        pending_ = -1;
        if (script.empty()) throw std::runtime_error("the editor waits for a key the script does not give");
        host::HostEvent e;
        e.kind = host::HostEvent::Key;
        e.key = script.front().key;
        pending_ = script.front().kind;
        script.pop_front();
        wall_ = wallNow();
        cpu_ = cpuNow();
        return {e};
    }
    std::vector<host::HostEvent> poll(host::Clock&) override { return {}; }
    int rows() const override { return 25; }
    int cols() const override { return 80; }
    bool hasMouse() const override { return false; }
    void trackMotion(bool) override {}
    void bell() override {}
    void suspend() override {}
    void resume() override {}

private:
    std::vector<std::uint8_t> cells_;
    int pending_ = -1;
    double wall_ = 0, cpu_ = 0;
};

// Words of varied length from a fixed sequence, so both sizes hold the same kind of text.
std::string words(std::size_t size, bool lines) {
    static const char* const w[] = {"the", "menu", "shell", "runs", "a", "batch", "file", "when", "you",
                                    "choose", "an", "entry", "of", "commands", "directory", "x"};
    std::string s;
    s.reserve(size + 100);
    std::string line;
    unsigned seed = 12345;
    while (s.size() < size) {
        seed = seed * 1103515245u + 12345u;
        const std::string word = w[(seed >> 16) % 16];
        if (lines && line.size() + word.size() + 1 > 79) {
            line.resize(79, '.');
            s += line + "\r\n";
            line.clear();
        }
        (lines ? line : s) += word + " ";
    }
    s.resize(size);
    return s;
}

struct Rig {
    host::FakeClock clock;
    ScriptTerminal term;
    Machine m{term, clock};
    ConsoleScope console{m};
};

Rig& rig() {
    static Rig r;
    return r;
}

struct Session {
    Sums sums;
    double openMs = 0;
};

// One editor run in the middle of the text: key groups, then Esc.
Session runSession(const std::string& text, std::size_t middleLine) {
    Rig& r = rig();
    r.term.sums = Sums{};
    r.term.script.clear();
    for (int g = 0; g < kGroups; ++g) {
        r.term.script.push_back({pckey::pad(pckey::Pad::Down), 0});
        r.term.script.push_back({pckey::pad(pckey::Pad::End), 1});
        r.term.script.push_back({pckey::ch('x'), 2});
        r.term.script.push_back({pckey::backspace(), 3});
        r.term.script.push_back({pckey::pad(pckey::Pad::Up), -1}); // back to the same place
        r.term.script.push_back({pckey::pad(pckey::Pad::Home), -1});
    }
    r.term.script.push_back({pckey::esc(), -1});
    TextEditOptions o;
    o.lineLength = 256;
    o.line = static_cast<int>(middleLine);
    double opened = 0;
    const double start = wallNow();
    o.keyFunc = [&](int mode, int line, int col) {
        if (mode == kEditStart) opened = wallNow();
        if (mode == kEditIdle) // as the command-list and file editors do
            PRINT(23, 40, "[Line: " + std::to_string(line) + " Col: " + std::to_string(col + 1) + "]");
        return kEditDefault;
    };
    const TextEditResult res = EDITTEXT(text, 2, 1, 22, 78, o);
    if (res.saved || !res.changed) std::fprintf(stderr, "the session did not run as scripted\n");
    Session s;
    s.sums = r.term.sums;
    s.openMs = (opened - start) * 1e3;
    return s;
}

void runShape(const char* name, bool lines) {
    const std::string small = words(1024, lines);
    const std::string big = words(10u * 1024 * 1024, lines);
    // The middle line: 81 bytes a line, or about 250 a wrapped line.
    const std::size_t per = lines ? 81 : 250;
    std::printf("\n%s: 1 KB against 10 MB, microseconds per key (wall / CPU), %d keys of each kind a session\n",
                name, kGroups);
    std::printf("%-6s %-10s %16s %16s %14s %14s\n", "round", "key", "1 KB", "10 MB", "ratio wall", "ratio CPU");
    std::array<double, kKinds> worst{};
    for (int round = 1; round <= kRounds; ++round) {
        Session s1, s2;
        if (round % 2) {
            s1 = runSession(small, small.size() / per / 2 + 1);
            s2 = runSession(big, big.size() / per / 2);
        } else {
            s2 = runSession(big, big.size() / per / 2);
            s1 = runSession(small, small.size() / per / 2 + 1);
        }
        for (int k = 0; k < kKinds; ++k) {
            const double rw = s2.sums.wallUs(k) / s1.sums.wallUs(k);
            const double rc = s2.sums.cpuUs(k) / s1.sums.cpuUs(k);
            worst[k] = std::max(worst[k], rw);
            std::printf("%-6d %-10s %7.2f / %6.2f %7.2f / %6.2f %14.2f %14.2f\n", round, kKindNames[k], s1.sums.wallUs(k),
                        s1.sums.cpuUs(k), s2.sums.wallUs(k), s2.sums.cpuUs(k), rw, rc);
        }
        std::printf("%-6d %-10s %13.2f ms %13.2f ms   (opening, for information)\n", round, "open", s1.openMs, s2.openMs);
    }
    for (int k = 0; k < kKinds; ++k)
        std::printf("%s %s: worst round ratio %.2f (target <= 2)\n", name, kKindNames[k], worst[k]);
}

// For information beside the figures above: the editor's own work for the same keys (the
// text's change and the window's drawing into video memory), without the pump and the frame.
void runWorkAlone(const char* name, bool lines) {
    const std::string small = words(1024, lines);
    const std::string big = words(10u * 1024 * 1024, lines);
    const std::size_t per = lines ? 81 : 250;
    const textedit::Layout layout{256, 4};
    const textedit::Window window{2, 1, 22, 78};
    auto time = [&](const std::string& text, std::size_t middle, std::array<double, kKinds>& perKey) {
        textedit::EditBuffer b(text, layout, false, textedit::Break::CrLf);
        textedit::EditView v(window, 0x1F, 4);
        b.moveTo(middle, 0);
        constexpr int n = 2000;
        for (int k = 0; k < kKinds; ++k) perKey[k] = 0;
        for (int g = 0; g < n; ++g) {
            for (int k = 0; k < kKinds; ++k) {
                const double t = cpuNow();
                switch (k) {
                case 0: b.down(); break;
                case 1: b.end(); break;
                case 2: b.type('x', true); break;
                case 3: b.backspace(); break;
                }
                v.follow(b);
                v.draw(b.lines());
                perKey[k] += cpuNow() - t;
            }
            b.up();
            b.home();
        }
        for (int k = 0; k < kKinds; ++k) perKey[k] = perKey[k] / n * 1e6;
    };
    std::printf("\n%s, the editor's work alone: CPU microseconds per key, 1 KB / 10 MB, ratio per round\n", name);
    for (int round = 1; round <= 3; ++round) {
        std::array<double, kKinds> a{}, c{};
        if (round % 2) {
            time(small, small.size() / per / 2, a);
            time(big, big.size() / per / 2, c);
        } else {
            time(big, big.size() / per / 2, c);
            time(small, small.size() / per / 2, a);
        }
        std::printf("%-6d", round);
        for (int k = 0; k < kKinds; ++k) std::printf("  %s %.2f / %.2f (%.2f)", kKindNames[k], a[k], c[k], c[k] / a[k]);
        std::printf("\n");
    }
}

} // namespace

int main() {
    runShape("80-column lines", true);
    runShape("one long line", false);
    runWorkAlone("80-column lines", true);
    runWorkAlone("one long line", false);
}
