#include <gtest/gtest.h>

#include "console_rig.h"

namespace qx {
namespace {

using test::ConsoleRig;

// BIOS keystroke (scan code << 8 | character) to the key code the poll reports.
TEST(KeyCodes, TranslationOfEveryKindOfKey) {
    const std::pair<std::uint16_t, int> cases[] = {
        {0x1E61, 'a'}, {0x1E41, 'A'}, {0x1C0D, 13}, {0x011B, 27}, {0x0E08, 8}, {0x0F09, 9},
        {0x1E01, 1},   {0x2C1A, 26},  {0x3920, ' '},
        {0x3B00, 28},  {0x3C00, -1},  {0x4400, -9},                 // F1, F2, F10
        {0x5400, -10}, {0x5D00, -19},                               // Shift-F1, Shift-F10
        {0x5E00, -20}, {0x6700, -29},                               // Ctrl-F1, Ctrl-F10
        {0x6800, -30}, {0x7100, -39},                               // Alt-F1, Alt-F10
        {0x8500, -40}, {0x8600, -41}, {0x8700, -42}, {0x8800, -43}, // F11, F12, Shift-F11/F12
        {0x8900, -44}, {0x8A00, -45}, {0x8B00, -46}, {0x8C00, -47}, // Ctrl-, Alt-F11/F12
        {0x4700, 1},   {0x4F00, 6},   {0x4800, 5},   {0x5000, 24},  // Home End Up Down
        {0x4B00, 19},  {0x4D00, 4},   {0x4900, 18},  {0x5100, 3},   // Left Right PgUp PgDn
        {0x5200, 22},  {0x5300, 7},                                 // Ins Del
        {0x7300, 26},  {0x7400, 2},   {0x7700, 29},  {0x7500, 23},  // Ctrl-Left Right Home End
        {0x8400, 31},  {0x7600, 30},                                // Ctrl-PgUp PgDn
        {0x0F00, 271},                                              // Shift-Tab
        {0x1000, 272}, {0x1900, 281}, {0x1E00, 286}, {0x2600, 294}, // Alt-Q, Alt-P, Alt-A, Alt-L
        {0x2C00, 300}, {0x3200, 306}, {0x2100, 289}, {0x1F00, 287}, // Alt-Z, Alt-M, Alt-F, Alt-S
        {0x1800, 280}, {0x2D00, 301},                               // Alt-O, Alt-X
        {0x7800, 376}, {0x8100, 385}, {0x8200, 386}, {0x8300, 387}, // Alt-1, Alt-0, Alt-minus, Alt-=
        {0x0300, 259},                                              // unlisted: 256 + scan code
    };
    ConsoleRig r;
    for (const auto& [bios, code] : cases) {
        ASSERT_TRUE(r.m.storeKey(bios));
        EXPECT_EQ(INKEY(), code) << std::hex << bios;
    }
}

TEST(KeyCodes, NamedTerminalKeysArriveAsTheirCodes) {
    const std::pair<const char*, int> cases[] = {
        {"F1", 28},   {"F10", -9},       {"Shift-F1", -10},  {"Alt-F10", -39}, {"Alt-F", 289},
        {"Alt-X", 301}, {"Alt-=", 387},  {"Ctrl-W", 23},     {"Home", 1},      {"End", 6},
        {"PgUp", 18}, {"PgDn", 3},       {"Ctrl-Left", 26},  {"Ctrl-Right", 2}, {"Shift-Tab", 271},
    };
    ConsoleRig r;
    for (const auto& [name, code] : cases) {
        r.term.key(name);
        EXPECT_EQ(WAITKEY(0), code) << name;
    }
}

} // namespace
} // namespace qx
