#include "hotfuncs/hot_state.h"

#include "shell/program_state.h"

namespace qx {

namespace {
// The scan-line bits of the cursor's start line; the bit above them hides the cursor.
constexpr int kShapeLines = 0x1F;
} // namespace

ClockStopped::ClockStopped() : clock_(CLOCK12()), timeout_(TIMEOUT()) {
    TIMEOUT(0, "", 0);
    if (clock_) UNCLOCK12();
}

ClockStopped::~ClockStopped() {
    if (clock_) CLOCK12(1, 70, program().CLOCK_DISP);
    if (!timeout_.empty()) TIMEOUT(kIdleTicks, timeout_, 0);
}

TextCursorKept::TextCursorKept()
    : shown_(ISCURSOR()), row_(CSRROW()), col_(CSRCOL()), top_(CSRTOP() & kShapeLines), bottom_(CSRBOT()) {}

TextCursorKept::~TextCursorKept() {
    CSRSET(top_, bottom_);
    CSRPUT(row_, col_);
    if (shown_)
        CSRON();
    else
        CSROFF();
}

} // namespace qx
