#pragma once
// The one wait of the screens that react to clicks and held keys as well as to keys (the pick
// list, the viewer, the colour set-up), and the pace of a button held on a symbol.
#include <cstdint>

namespace qx {

// One thing the user did: a key (0 for none), the buttons pressed or held with the pointer's
// cell, and the held keyboard state the screens react to.
struct UserInput {
    int key = 0;
    bool left = false, right = false;              // pressed during the wait, or down now
    bool leftPressed = false, rightPressed = false; // a press counted during the wait
    int row = -1, col = -1;                         // where the first of them happened
    bool scrollLock = false, leftShift = false;
};

// Waits for a key, a press of either button, a button held down, Scroll Lock or the left
// Shift key. Presses are counted by the mouse driver, so a click whose release came with its
// press is not missed; presses before the wait were acted on already.
UserInput waitForInput();

// A button held on a symbol repeats its step: first after a short delay, then once a tick.
class HeldRepeat {
public:
    // Waits until the pause before the next step is over or the left button comes up (the
    // event pump sleeps meanwhile); true when the button is still down.
    bool stillHeld();

private:
    bool repeated_ = false;
};

} // namespace qx
