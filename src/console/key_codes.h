#pragma once
// The key codes the keyboard services report (WAITKEY, INKEY, LASTKEY, READS, hot keys).
// Cursor keys share their codes with control characters (Home and Ctrl-A are both 1);
// only READS tells them apart, by the Ctrl shift state.

namespace qx {

// ---------------------------------------------------------------- control characters
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kEsc = 27;
// Ctrl-A to Ctrl-Z are 1 to 26.
constexpr int ctrlKey(char letter) { return (letter | 0x20) - 'a' + 1; }
inline constexpr int kCtrlA = ctrlKey('A'), kCtrlB = ctrlKey('B'), kCtrlC = ctrlKey('C'), kCtrlD = ctrlKey('D'),
                     kCtrlE = ctrlKey('E'), kCtrlF = ctrlKey('F'), kCtrlG = ctrlKey('G'), kCtrlH = ctrlKey('H'),
                     kCtrlI = ctrlKey('I'), kCtrlJ = ctrlKey('J'), kCtrlK = ctrlKey('K'), kCtrlL = ctrlKey('L'),
                     kCtrlM = ctrlKey('M'), kCtrlN = ctrlKey('N'), kCtrlO = ctrlKey('O'), kCtrlP = ctrlKey('P'),
                     kCtrlQ = ctrlKey('Q'), kCtrlR = ctrlKey('R'), kCtrlS = ctrlKey('S'), kCtrlT = ctrlKey('T'),
                     kCtrlU = ctrlKey('U'), kCtrlV = ctrlKey('V'), kCtrlW = ctrlKey('W'), kCtrlX = ctrlKey('X'),
                     kCtrlY = ctrlKey('Y'), kCtrlZ = ctrlKey('Z');

// ---------------------------------------------------------------- function keys
// F1 is 28, F2 to F10 are -1 to -9; Shift-, Ctrl- and Alt-F1..F10 follow in tens.
constexpr int fnKey(int n) { return n == 1 ? 28 : -(n - 1); }
constexpr int shiftFnKey(int n) { return -10 - (n - 1); }
constexpr int ctrlFnKey(int n) { return -20 - (n - 1); }
constexpr int altFnKey(int n) { return -30 - (n - 1); }
inline constexpr int kF1 = fnKey(1), kF2 = fnKey(2), kF3 = fnKey(3), kF4 = fnKey(4), kF5 = fnKey(5),
                     kF6 = fnKey(6), kF7 = fnKey(7), kF8 = fnKey(8), kF9 = fnKey(9), kF10 = fnKey(10);
inline constexpr int kShiftF1 = shiftFnKey(1), kShiftF10 = shiftFnKey(10);
inline constexpr int kCtrlF1 = ctrlFnKey(1), kCtrlF10 = ctrlFnKey(10);
inline constexpr int kAltF1 = altFnKey(1), kAltF10 = altFnKey(10);
// Only the enhanced keyboard delivers these, and the keyboard services leave it off.
inline constexpr int kF11 = -40, kF12 = -41, kShiftF11 = -42, kShiftF12 = -43;
inline constexpr int kCtrlF11 = -44, kCtrlF12 = -45, kAltF11 = -46, kAltF12 = -47;

// ---------------------------------------------------------------- cursor and editing keys
inline constexpr int kHome = 1;
inline constexpr int kEnd = 6;
inline constexpr int kUp = 5;
inline constexpr int kDown = 24;
inline constexpr int kLeft = 19;
inline constexpr int kRight = 4;
inline constexpr int kPgUp = 18;
inline constexpr int kPgDn = 3;
inline constexpr int kIns = 22;
inline constexpr int kDel = 7;
inline constexpr int kCtrlLeft = 26;
inline constexpr int kCtrlRight = 2;
inline constexpr int kCtrlHome = 29;
inline constexpr int kCtrlEnd = 23;
inline constexpr int kCtrlPgUp = 31;
inline constexpr int kCtrlPgDn = 30;

// ---------------------------------------------------------------- other extended keys
// Every other extended key is 256 plus its BIOS scan code.
inline constexpr int kExtendedKey = 256;
inline constexpr int kShiftTab = kExtendedKey + 0x0F;
// Alt-letters by the scan code of the letter's key.
constexpr int altKey(char letter) {
    constexpr char rows[] = "QWERTYUIOP\0\0\0\0ASDFGHJKL\0\0\0\0\0ZXCVBNM";
    const char up = static_cast<char>(letter & ~0x20);
    if (up < 'A' || up > 'Z') return 0;
    for (int i = 0; i < static_cast<int>(sizeof rows) - 1; ++i)
        if (rows[i] == up) return kExtendedKey + 0x10 + i;
    return 0;
}
inline constexpr int kAltA = altKey('A'), kAltB = altKey('B'), kAltC = altKey('C'), kAltD = altKey('D'),
                     kAltE = altKey('E'), kAltF = altKey('F'), kAltG = altKey('G'), kAltH = altKey('H'),
                     kAltI = altKey('I'), kAltJ = altKey('J'), kAltK = altKey('K'), kAltL = altKey('L'),
                     kAltM = altKey('M'), kAltN = altKey('N'), kAltO = altKey('O'), kAltP = altKey('P'),
                     kAltQ = altKey('Q'), kAltR = altKey('R'), kAltS = altKey('S'), kAltT = altKey('T'),
                     kAltU = altKey('U'), kAltV = altKey('V'), kAltW = altKey('W'), kAltX = altKey('X'),
                     kAltY = altKey('Y'), kAltZ = altKey('Z');
// Alt-1 to Alt-9 and Alt-0 (the digit row's order), Alt-minus and Alt-equals.
constexpr int altDigitKey(int digit) { return kExtendedKey + 0x78 + (digit == 0 ? 9 : digit - 1); }
inline constexpr int kAltMinus = kExtendedKey + 0x82;
inline constexpr int kAltEquals = kExtendedKey + 0x83;

// ---------------------------------------------------------------- keyboard state (KBDSTAT)
// The bits of the BIOS shift-state byte that KBDSTAT(mask) tests.
inline constexpr int kRightShiftHeld = 0x01;
inline constexpr int kLeftShiftHeld = 0x02;
inline constexpr int kCtrlHeld = 0x04;
inline constexpr int kAltHeld = 0x08;
inline constexpr int kScrollLockOn = 0x10;
inline constexpr int kNumLockOn = 0x20;
inline constexpr int kCapsLockOn = 0x40;
inline constexpr int kInsertOn = 0x80;

} // namespace qx
