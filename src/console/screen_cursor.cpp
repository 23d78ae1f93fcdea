// The hardware cursor(): its shape (hidden by bit 5 of the start line) and its position on the
// active page, through the video BIOS.
#include <cstdint>

#include "console/console.h"
#include "console/console_state.h"
#include "console/internal.h"
#include "console/screen_internal.h"
#include "platform/bda.h"
#include "platform/machine.h"
#include "platform/video_bios.h"

namespace qx {

namespace {

constexpr std::uint8_t kHidden = 0x20;
constexpr std::uint8_t kEmulationOff = 0x01; // BIOS byte 0040:0087, bit 0

screen::CursorState& cursor() { return consoleState().cursor; }

std::uint8_t activePage() { return machine().video().modeInfo().page; }

// INT 10h function 01h. An EGA showing other than 25 rows would translate the scan lines for
// a 14-line font, so its cursor() emulation is switched off for the call.
void biosShape(std::uint8_t start, std::uint8_t end) {
    Machine& m = machine();
    const VideoState& v = videoState();
    if (v.adapter == 2 && v.rows != 25) {
        const std::uint8_t saved = m.rb(bda::kEgaMisc);
        m.wb(bda::kEgaMisc, saved | kEmulationOff);
        m.video().setCursorShape(start, end);
        m.wb(bda::kEgaMisc, saved);
        return;
    }
    m.video().setCursorShape(start, end);
}

} // namespace

namespace screen {

void resetCursorState() {
    const auto c = machine().video().cursor(activePage());
    cursor() = CursorState{};
    cursor().start = c.start;
    cursor().end = c.end;
}

void setCursorShape(int top, int bottom) {
    cursor().start = static_cast<std::uint8_t>(top);
    cursor().end = static_cast<std::uint8_t>(bottom);
    biosShape(cursor().start, cursor().end);
}

} // namespace screen

int CSRTOP() { return machine().video().cursor(activePage()).start; }
int CSRBOT() { return machine().video().cursor(activePage()).end; }

void CSRSET(int top, int bottom) { screen::setCursorShape(top, bottom); }

void CSROFF() {
    biosShape(static_cast<std::uint8_t>(cursor().start | kHidden), cursor().end);
    cursor().shown = false;
}

void CSRON() {
    cursor().start = static_cast<std::uint8_t>(cursor().start & ~kHidden);
    biosShape(cursor().start, cursor().end);
    cursor().shown = true;
}

bool ISCURSOR() { return cursor().shown; }

void CSRPUT(int row, int col) {
    machine().video().setCursorPos(activePage(), static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(col));
}

int CSRROW() { return machine().video().cursor(activePage()).row; }
int CSRCOL() { return machine().video().cursor(activePage()).col; }

} // namespace qx
