// BLKSCREEN: the screen blanker run by the idle timeout, a small box with the clock and the
// date that walks over a black screen until a key or a click.
#include <string>

#include "console/bindings_taken.h"
#include "console/console.h"
#include "console/key_codes.h"
#include "platform/calendar.h"
#include "platform/machine.h"
#include "shell/shell.h"
#include "ui/dialogs.h"

namespace qx {

namespace {

constexpr double kMoveSeconds = 20.0;

struct Blanker {
    int I = 1, J = 5, K = 35, OFS = 2;
    double drawnAt = 0;

    void draw(const ProgramState& s) {
        UNCLOCK12();
        CLS(0);
        ZRBOX(I, J, I + 5, J + K + 4, s.NORM_DISP, 0, 8, 1, "", "");
        PRINT(I + 3, J + (K - 35) / 2 + 2, "Press any Key to Return to Quillox", s.NORM_DISP);
        CLOCK12(I + 2, J + OFS, s.NORM_DISP);
        PRINT(I + 2, J + OFS + 10, s.WDATE2, s.NORM_DISP);
        drawnAt = secondsSinceMidnight(machine());
        // Wake the pump when the box is due to move, so the wait below can sleep until then.
        machine().wakeAt(machine().clock().now() + static_cast<host::LocalMicros>(kMoveSeconds * 1e6) + 1);
    }

    bool dueToMove() const {
        double elapsed = secondsSinceMidnight(machine()) - drawnAt;
        if (elapsed < 0) elapsed += 86400.0; // across midnight
        return elapsed > kMoveSeconds;
    }

    void move(const ProgramState& s) {
        I = I >= s.MODEIN - 6 ? 1 : I + 2;
        J = J == 35 ? 5 : J + 5;
    }
};

} // namespace

bool BLKSCREEN() {
    const ProgramState& s = program();
    // The hot keys that must not run over the blank screen; F10 keeps its binding.
    const BindingsTaken taken{kAltF10, kAltF, kF1, kAltZ, kAltX};
    M_CSROFF();
    const std::string screen = SAVESCREEN();

    Blanker b;
    const int L = static_cast<int>(s.WDATE2.size()) + 10;
    if (L >= 35) {
        b.K = L;
        b.OFS = 2;
    } else {
        b.K = 35;
        b.OFS = 2 + (35 - L) / 2;
    }
    UNCLOCK12();
    b.draw(s);
    M_PRESSES(0); // a click made before the screen went blank does not end it
    for (;;) {
        // The key poll runs a bound F10 and ends in the pump; the button is read without a
        // second key poll, which would take (and lose) a key that arrives in between. A
        // click whose press and release came together shows only in the press count.
        if (WAITKEY() != 0 || ISBUTTON_(0) || M_PRESSES(0).count > 0) break;
        if (b.dueToMove()) {
            b.move(s);
            b.draw(s);
        }
    }
    M_WAIT(0);
    UNCLOCK12();
    RESTSCREEN(screen);
    CLOCK12(1, 70, s.CLOCK_DISP);
    M_CSRON();
    return true;
}

void armBlanker() { TIMEOUT(kIdleTicks, kBlankerCall, 0); }

} // namespace qx
