#pragma once
// What the console's own modules share with each other (not for the layers above).
#include <cstdint>
#include <string>

namespace qx {

class Machine;

// The video state record, filled at start-up and after every mode change.
struct VideoState {
    std::int16_t adapter = 3;        // VIDTYPE()
    std::uint16_t colour = 1;        // 1 unless the equipment list reports an 80-column mono display
    std::uint16_t segment = 0xB800;
    std::uint16_t page_offset = 0;
    std::uint8_t bios_mode = 3;
    std::uint8_t active_page = 0;
    std::uint16_t rows = 25, columns = 80;
    std::uint16_t char_height = 16;
    std::uint16_t max_row = 24, max_col = 79;
    std::uint16_t bytes_per_row = 160;
    std::uint16_t page_bytes = 4000;
    std::uint16_t mouse_cell_width = 8;
    std::uint16_t snow = 0;
};

// ---- screen module (screen services)
const VideoState& videoState();
// Linear address of a cell of the active page.
std::uint32_t cellAddress(int row, int col);

// ---- keyboard module (keyboard services)
// One key poll: keys waiting in DOS into the queue, then the next key from the fill or the
// queue (its bound hot key run when asked, and the poll repeated); with none, the idle check
// and the event pump. Returns the key code, or 0.
int keyPoll(bool runHotKeys);

// ---- interface module (mouse services and the interface state block)
void interfaceStartup();     // registers to defaults, mouse reset and limits
void interfaceShutdown();    // mouse events off, pointer hidden
void interfaceModeChanged(); // after a mode change: registers 10 and 11, mouse limits

// ---- idle module (idle timeout and clock)
void idleStartup();
void idleShutdown();
bool idleArmed();
void idleCheck();   // the key poll found no key while the timeout is armed
void idleRestart(); // the key poll found a key: forget the idle start

} // namespace qx
