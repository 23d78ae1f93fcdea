// The key-code translation: DOS console keys (the character, or 256 + scan code for extended
// keys) to the key codes the shell works with. One table; anything not in it passes as is.
#include <algorithm>
#include <iterator>
#include <utility>

#include "console/keyboard_internal.h"

namespace qx::kbd {

namespace {

constexpr int kExtended = 256;

// Scan codes of a non-enhanced PC keyboard BIOS.
constexpr std::pair<int, int> kTable[] = {
    {kExtended + 0x3B, 28},                                                     // F1
    {kExtended + 0x3C, -1}, {kExtended + 0x3D, -2}, {kExtended + 0x3E, -3},     // F2-F4
    {kExtended + 0x3F, -4}, {kExtended + 0x40, -5}, {kExtended + 0x41, -6},     // F5-F7
    {kExtended + 0x42, -7}, {kExtended + 0x43, -8}, {kExtended + 0x44, -9},     // F8-F10
    {kExtended + 0x54, -10}, {kExtended + 0x55, -11}, {kExtended + 0x56, -12},  // Shift-F1..
    {kExtended + 0x57, -13}, {kExtended + 0x58, -14}, {kExtended + 0x59, -15},
    {kExtended + 0x5A, -16}, {kExtended + 0x5B, -17}, {kExtended + 0x5C, -18},
    {kExtended + 0x5D, -19},
    {kExtended + 0x5E, -20}, {kExtended + 0x5F, -21}, {kExtended + 0x60, -22},  // Ctrl-F1..
    {kExtended + 0x61, -23}, {kExtended + 0x62, -24}, {kExtended + 0x63, -25},
    {kExtended + 0x64, -26}, {kExtended + 0x65, -27}, {kExtended + 0x66, -28},
    {kExtended + 0x67, -29},
    {kExtended + 0x68, -30}, {kExtended + 0x69, -31}, {kExtended + 0x6A, -32},  // Alt-F1..
    {kExtended + 0x6B, -33}, {kExtended + 0x6C, -34}, {kExtended + 0x6D, -35},
    {kExtended + 0x6E, -36}, {kExtended + 0x6F, -37}, {kExtended + 0x70, -38},
    {kExtended + 0x71, -39},
    // F11, F12, Shift-F11, Shift-F12, Ctrl-F11, Ctrl-F12, Alt-F11, Alt-F12
    {kExtended + 0x85, -40}, {kExtended + 0x86, -41}, {kExtended + 0x87, -42},
    {kExtended + 0x88, -43}, {kExtended + 0x89, -44}, {kExtended + 0x8A, -45},
    {kExtended + 0x8B, -46}, {kExtended + 0x8C, -47},
    {kExtended + 0x47, 1},  // Home
    {kExtended + 0x4F, 6},  // End
    {kExtended + 0x48, 5},  // Up
    {kExtended + 0x50, 24}, // Down
    {kExtended + 0x4B, 19}, // Left
    {kExtended + 0x4D, 4},  // Right
    {kExtended + 0x49, 18}, // PgUp
    {kExtended + 0x51, 3},  // PgDn
    {kExtended + 0x52, 22}, // Ins
    {kExtended + 0x53, 7},  // Del
    {kExtended + 0x73, 26}, // Ctrl-Left
    {kExtended + 0x74, 2},  // Ctrl-Right
    {kExtended + 0x77, 29}, // Ctrl-Home
    {kExtended + 0x75, 23}, // Ctrl-End
    {kExtended + 0x84, 31}, // Ctrl-PgUp
    {kExtended + 0x76, 30}, // Ctrl-PgDn
};

} // namespace

int translate(int raw) {
    const auto it = std::find_if(std::begin(kTable), std::end(kTable), [raw](const auto& e) { return e.first == raw; });
    return it == std::end(kTable) ? raw : it->second;
}

} // namespace qx::kbd
