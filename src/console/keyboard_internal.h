#pragma once
// What the keyboard module's files share.
#include <algorithm>
#include <cstdint>

#include "console/console.h"
#include "platform/bda.h"

namespace qx::kbd {

void startup();  // vectors recorded, the indicators' handler placed
void shutdown(); // vectors put back

// The key-code translation of a DOS console key: the character, or 256 + scan code for a key
// that delivered a zero byte first. Codes the table does not list come back unchanged.
int translate(int raw);

// Ticks from one reading of the BIOS count to the next; the count falls back to 0 at midnight.
inline std::uint32_t ticksSince(std::uint32_t before, std::uint32_t now) {
    if (now >= before) return now - before;
    return now + (bda::kTicksPerDay - std::min(before, bda::kTicksPerDay));
}

// ---- type-ahead queue and keyboard fill
void moveDosKeys();   // keys waiting in MS-DOS into the queue, as long as it has room
bool keyWaiting();    // the fill or the queue holds a key
int takeKey();        // from the fill first, else the queue; 0 when neither has one

// ---- hot keys and what the poll passes them
HotKeyProc boundProc(int code);
void runHotKey(const HotKeyProc& proc);

// ---- status indicators and insert mode
void statusStartup(); // the indicators' tick handler placed in the program's code
void statusShutdown();
// Before the pump may sleep: a lock state the indicators do not show yet asks for a tick.
void indicatorsBeforeIdle();

} // namespace qx::kbd
