#pragma once
// A terminal without a screen, for tests: the test scripts what the user does (keys, mouse
// reports, time passing, checks to run) and reads back what was shown. Each step happens when
// the program next waits for input, as a user acts only on what the program shows.
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/host/clock.h"
#include "platform/host/terminal.h"

namespace qx::host {

// Thrown when the program waits with nothing left in the script and no time-out pending, or
// goes on waiting for a whole day of virtual time after the script ran out (a program that
// never ends on its own, such as one whose clock keeps ticking).
struct ScriptExhausted : std::runtime_error {
    ScriptExhausted() : std::runtime_error("the program waits for input the script does not give") {}
};

class HeadlessTerminal final : public Terminal {
public:
    explicit HeadlessTerminal(FakeClock& clock, int rows = 25, int cols = 80, bool mouse = true);

    // ---- script
    HeadlessTerminal& key(const KeyInput& k);
    HeadlessTerminal& key(const char* name);         // pckey::byName; throws on an unknown name
    HeadlessTerminal& type(const std::string& text); // one key per character
    HeadlessTerminal& mouse(int row, int col, std::uint8_t buttons);
    HeadlessTerminal& click(int row, int col, std::uint8_t button = kLeftButton);
    // A click whose press and release reach the program in one read, as over ssh or tmux.
    HeadlessTerminal& quickClick(int row, int col, std::uint8_t button = kLeftButton);
    HeadlessTerminal& wait(LocalMicros micros);     // time passes without input
    HeadlessTerminal& waitTicks(std::uint32_t ticks);
    HeadlessTerminal& then(std::function<void()> check);
    HeadlessTerminal& resize(int rows, int cols);
    // Stands in for every child program from now on: it runs instead of the host process
    // (with the terminal suspended) and says how the child ended. Without one, children are
    // real host processes.
    using ChildStandIn = std::function<ChildOutcome(const ChildRequest&)>;
    HeadlessTerminal& child(ChildStandIn standIn) {
        child_ = std::move(standIn);
        return *this;
    }
    const std::vector<ChildRequest>& children() const { return children_; }
    // Sees every frame as it is shown, including those shown between waits.
    HeadlessTerminal& onPresent(std::function<void(const Frame&)> observer) {
        on_present_ = std::move(observer);
        return *this;
    }
    bool scriptDone() const { return steps_.empty(); }

    // ---- what was shown
    const Frame& lastFrame() const { return last_; }
    const std::vector<std::uint8_t>& lastCells() const { return cells_; }
    int presents() const { return presents_; }
    int bells() const { return bells_; }
    int waits() const { return waits_; }
    bool suspended() const { return suspended_; }
    bool motionTracking() const { return motion_; }

    // ---- Terminal
    void present(const Frame& frame) override;
    std::vector<HostEvent> wait(Clock& clock, std::optional<LocalMicros> deadline) override;
    std::vector<HostEvent> poll(Clock&) override { return {}; }
    std::optional<LocalMicros> longestWait() const override { return std::nullopt; }
    int rows() const override { return rows_; }
    int cols() const override { return cols_; }
    bool hasMouse() const override { return mouse_; }
    void trackMotion(bool on) override { motion_ = on; }
    void bell() override { ++bells_; }
    void suspend() override { suspended_ = true; }
    void resume() override { suspended_ = false; }
    ChildOutcome runChild(const ChildRequest& request) override {
        children_.push_back(request);
        if (!child_) return Terminal::runChild(request);
        suspend();
        const ChildOutcome out = child_(request);
        resume();
        return out;
    }

private:
    struct Step {
        enum Kind { Event, Wait, WaitTicks, Check } kind;
        HostEvent event;
        LocalMicros micros = 0;
        std::uint32_t ticks = 0;
        std::function<void()> check;
        bool withNext = false; // an event read together with the event after it
    };
    FakeClock& clock_;
    int rows_, cols_;
    bool mouse_;
    bool motion_ = false;
    bool suspended_ = false;
    bool in_check_ = false;
    std::deque<Step> steps_;
    Frame last_;
    std::vector<std::uint8_t> cells_;
    ChildStandIn child_;
    std::function<void(const Frame&)> on_present_;
    std::vector<ChildRequest> children_;
    int presents_ = 0, bells_ = 0, waits_ = 0;
    std::optional<LocalMicros> scriptEndedAt_;
};

} // namespace qx::host
