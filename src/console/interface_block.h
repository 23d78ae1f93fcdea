#pragma once
// The interface state block as the module keeps it: the 179 bytes that M_DATASAVE returns.
#include <cstdint>

namespace qx::iface {

constexpr int kBlockSize = 179;
constexpr int kRegisters = 31;
constexpr int kTitleOffset = 66;
constexpr int kTitleMax = 70;     // characters; a zero byte follows
constexpr int kTitleArea = 102;
constexpr int kFrameOffset = 168;
constexpr int kFrameLength = 8;   // and a terminating zero
constexpr int kCellWidthOffset = 64;
constexpr int kRegister31Offset = 60;

// Every register, the title and the frame back to their start-up values; registers 10 and 11
// and the cell width from the current video state.
void resetBlock();
// Registers 10 and 11 and the mouse cell width, after start-up or a mode change.
void setScreenLimits(int maxRow, int maxCol, int mouseCellWidth);

} // namespace qx::iface
