#include <gtest/gtest.h>

#include "console_rig.h"

namespace qx {
namespace {

using testing::ConsoleRig;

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

// The named key codes against the keys they name, one or two of each group the names are
// built from.
TEST(KeyCodes, NamesAgreeWithTheKeysTheyName) {
    const std::pair<std::uint16_t, int> cases[] = {
        {0x1C0D, kEnter},     {0x011B, kEsc},       {0x0E08, kBackspace}, {0x0F09, kTab},
        {0x1E01, kCtrlA},     {0x1519, kCtrlY},     {0x2C1A, kCtrlZ},     {0x3B00, kF1},
        {0x3C00, kF2},        {0x4400, kF10},       {0x5400, kShiftF1},   {0x5D00, kShiftF10},
        {0x5E00, kCtrlF1},    {0x6700, kCtrlF10},   {0x6800, kAltF1},     {0x7100, kAltF10},
        {0x8600, kF12},       {0x8C00, kAltF12},    {0x4700, kHome},      {0x4F00, kEnd},
        {0x4800, kUp},        {0x5000, kDown},      {0x4B00, kLeft},      {0x4D00, kRight},
        {0x4900, kPgUp},      {0x5100, kPgDn},      {0x5200, kIns},       {0x5300, kDel},
        {0x7300, kCtrlLeft},  {0x7400, kCtrlRight}, {0x7700, kCtrlHome},  {0x7500, kCtrlEnd},
        {0x8400, kCtrlPgUp},  {0x7600, kCtrlPgDn},  {0x0F00, kShiftTab},  {0x1000, kAltQ},
        {0x1900, kAltP},      {0x1E00, kAltA},      {0x2600, kAltL},      {0x2C00, kAltZ},
        {0x2D00, kAltX},      {0x3200, kAltM},      {0x2100, kAltF},      {0x1400, kAltT},
        {0x7800, altDigitKey(1)}, {0x8100, altDigitKey(0)}, {0x8200, kAltMinus}, {0x8300, kAltEquals},
        {0x3F00, fnKey(5)},   {0x5800, shiftFnKey(5)}, {0x6200, ctrlFnKey(5)}, {0x6C00, altFnKey(5)},
    };
    ConsoleRig r;
    for (const auto& [bios, code] : cases) {
        ASSERT_TRUE(r.m.storeKey(bios));
        EXPECT_EQ(INKEY(), code) << std::hex << bios;
    }
    EXPECT_EQ(altKey('x'), kAltX) << "either case names the key";
    EXPECT_EQ(altKey('1'), 0) << "not a letter";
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
