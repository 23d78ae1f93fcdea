#include "platform/host/headless_terminal.h"

#include <algorithm>

#include "platform/host/pc_keys.h"

namespace qx::host {

namespace {
// Mirrors the machine's tick arithmetic: 1193180 / 65536 ticks a second from midnight.
std::int64_t tickAt(LocalMicros t) {
    const LocalMicros day = (t >= 0 ? t / kMicrosPerDay : (t - kMicrosPerDay + 1) / kMicrosPerDay);
    const LocalMicros tod = t - day * kMicrosPerDay;
    return day * 0x1800B0LL + std::min<std::int64_t>(tod * 1193180 / (65536LL * 1'000'000LL), 0x1800B0LL - 1);
}
LocalMicros startOfTick(std::int64_t absTick) {
    const std::int64_t day = absTick / 0x1800B0LL;
    const std::int64_t t = absTick % 0x1800B0LL;
    return day * kMicrosPerDay + (t * 65536LL * 1'000'000LL + 1193180 - 1) / 1193180;
}
} // namespace

HeadlessTerminal::HeadlessTerminal(FakeClock& clock, int rows, int cols, bool mouse)
    : clock_(clock), rows_(rows), cols_(cols), mouse_(mouse) {}

HeadlessTerminal& HeadlessTerminal::key(const KeyInput& k) {
    Step s{Step::Event, {}, 0, 0, {}};
    s.event.kind = HostEvent::Key;
    s.event.key = k;
    steps_.push_back(std::move(s));
    return *this;
}

HeadlessTerminal& HeadlessTerminal::key(const char* name) {
    KeyInput k;
    if (!pckey::byName(name, k)) throw std::invalid_argument(std::string("unknown key name ") + name);
    return key(k);
}

HeadlessTerminal& HeadlessTerminal::type(const std::string& text) {
    for (char c : text) key(pckey::ch(c));
    return *this;
}

HeadlessTerminal& HeadlessTerminal::mouse(int row, int col, std::uint8_t buttons) {
    Step s{Step::Event, {}, 0, 0, {}};
    s.event.kind = HostEvent::Mouse;
    s.event.mouse = {row, col, buttons};
    steps_.push_back(std::move(s));
    return *this;
}

HeadlessTerminal& HeadlessTerminal::click(int row, int col, std::uint8_t button) {
    return mouse(row, col, button).mouse(row, col, 0);
}

HeadlessTerminal& HeadlessTerminal::quickClick(int row, int col, std::uint8_t button) {
    mouse(row, col, button);
    steps_.back().withNext = true;
    return mouse(row, col, 0);
}

HeadlessTerminal& HeadlessTerminal::wait(LocalMicros micros) {
    steps_.push_back(Step{Step::Wait, {}, micros, 0, {}});
    return *this;
}

HeadlessTerminal& HeadlessTerminal::waitTicks(std::uint32_t ticks) {
    steps_.push_back(Step{Step::WaitTicks, {}, 0, ticks, {}});
    return *this;
}

HeadlessTerminal& HeadlessTerminal::then(std::function<void()> check) {
    steps_.push_back(Step{Step::Check, {}, 0, 0, std::move(check)});
    return *this;
}

HeadlessTerminal& HeadlessTerminal::resize(int rows, int cols) {
    Step s{Step::Event, {}, 0, 0, {}};
    s.event.kind = HostEvent::Resize;
    s.micros = rows;
    s.ticks = static_cast<std::uint32_t>(cols);
    steps_.push_back(std::move(s));
    return *this;
}

void HeadlessTerminal::present(const Frame& frame) {
    ++presents_;
    last_ = frame;
    cells_.assign(frame.cells, frame.cells + frame.rows * frame.cols * 2);
    last_.cells = cells_.data();
    if (on_present_) on_present_(last_);
}

std::vector<HostEvent> HeadlessTerminal::wait(Clock&, std::optional<LocalMicros> deadline) {
    ++waits_;
    // A check that asks the program something which waits must not run the script on.
    if (in_check_) return {};
    if (!steps_.empty()) scriptEndedAt_.reset();
    while (!steps_.empty()) {
        Step& s = steps_.front();
        switch (s.kind) {
        case Step::Check: {
            auto check = std::move(s.check);
            steps_.pop_front();
            in_check_ = true;
            try {
                check();
            } catch (...) {
                in_check_ = false;
                throw;
            }
            in_check_ = false;
            continue;
        }
        case Step::Event: {
            std::vector<HostEvent> read;
            for (bool more = true; more;) {
                const Step e = steps_.front();
                if (e.event.kind == HostEvent::Resize) {
                    rows_ = static_cast<int>(e.micros);
                    cols_ = static_cast<int>(e.ticks);
                }
                read.push_back(e.event);
                steps_.pop_front();
                more = e.withNext && !steps_.empty() && steps_.front().kind == Step::Event;
            }
            return read;
        }
        case Step::WaitTicks:
            // Turn the tick count into an end time now, when the wait begins.
            s.kind = Step::Wait;
            s.micros = startOfTick(tickAt(clock_.now()) + s.ticks) - clock_.now();
            continue;
        case Step::Wait: {
            const LocalMicros end = clock_.now() + s.micros;
            if (deadline && *deadline < end) {
                const LocalMicros step = std::max<LocalMicros>(*deadline - clock_.now(), 0);
                clock_.advance(step);
                s.micros -= step;
                return {};
            }
            clock_.set(end);
            steps_.pop_front();
            return {};
        }
        }
    }
    if (!deadline) throw ScriptExhausted();
    if (!scriptEndedAt_) scriptEndedAt_ = clock_.now();
    if (*deadline - *scriptEndedAt_ > kMicrosPerDay) throw ScriptExhausted();
    if (*deadline > clock_.now()) clock_.set(*deadline);
    return {};
}

} // namespace qx::host
