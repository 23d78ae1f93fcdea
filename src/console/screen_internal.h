#pragma once
// What the screen module's files share: start-up, the current attribute and the stores into
// video memory (with the retrace waits of snow avoidance).
#include <cstdint>

namespace qx::screen {

// Start-up: adapter detection, the video state and the cursor state.
void startup();
void resetCursorState();
// Fills the video state record from the adapter and the BIOS data area.
void refreshVideoState();

int currentAttribute();
std::uint8_t attrOrCurrent(int attr); // negative: the current attribute

// The active page: its first byte, its size in cells and the screen's width.
std::uint32_t pageBase();
long pageCells();
int columns();

// Stores into video memory. With snow avoidance each single store waits for a horizontal
// retrace; a run of equal cells waits once for a vertical retrace.
// Whether each store waits for a retrace (snow avoidance on a colour adapter).
bool storesWait();
void storeCell(std::uint32_t addr, std::uint8_t ch, std::uint8_t attr);
void storeAttr(std::uint32_t addr, std::uint8_t attr);
void storeRun(std::uint32_t addr, int count, std::uint8_t ch, std::uint8_t attr);
// Retrace waits through the CRT status port; bounded so a port that never changes cannot hang.
void waitHorizontalRetrace();
void waitVerticalRetrace();
// The colour display switched off and on around a block move (snow avoidance only).
void displayOff();
void displayOn();

// The cursor shape as set through the BIOS (recorded as the current shape).
void setCursorShape(int top, int bottom);

} // namespace qx::screen
