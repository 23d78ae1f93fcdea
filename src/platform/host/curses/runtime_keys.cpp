#include "platform/host/curses/runtime_keys.h"

#include <curses.h>

#include <string>

#include "platform/host/pc_keys.h"

namespace qx::host {

namespace {

using pckey::Pad;

struct Named {
    const char* cap;
    KeyInput key;
};

struct Sequence {
    const char* seq; // after ESC
    KeyInput key;
};

// Codes for sequences ncurses does not know, far above its own extended codes.
constexpr int kFirstOwnCode = 0x7000;

} // namespace

void addRuntimeKeys(KeyDecoder& decoder) {
    const Named named[] = {
        {"kLFT5", pckey::ctrlPad(Pad::Left)}, {"kRIT5", pckey::ctrlPad(Pad::Right)},
        {"kHOM5", pckey::ctrlPad(Pad::Home)}, {"kEND5", pckey::ctrlPad(Pad::End)},
        {"kPRV5", pckey::ctrlPad(Pad::PgUp)}, {"kNXT5", pckey::ctrlPad(Pad::PgDn)},
        {"kUP5", pckey::ctrlPad(Pad::Up)},    {"kDN5", pckey::ctrlPad(Pad::Down)},
        {"kIC5", pckey::ctrlPad(Pad::Ins)},   {"kDC5", pckey::ctrlPad(Pad::Del)},
        {"kUP", pckey::shiftPad(Pad::Up)},    {"kDN", pckey::shiftPad(Pad::Down)},
    };
    for (const auto& n : named) {
        const char* s = tigetstr(n.cap);
        if (s == nullptr || s == reinterpret_cast<char*>(-1) || *s == 0) continue;
        const int code = key_defined(s);
        if (code > 0) decoder.map(code, n.key);
    }

    const KeyInput none{};
    const Sequence fallbacks[] = {
        {"[1~", pckey::pad(Pad::Home)}, {"[H", pckey::pad(Pad::Home)}, {"OH", pckey::pad(Pad::Home)},
        {"[7~", pckey::pad(Pad::Home)}, {"[4~", pckey::pad(Pad::End)}, {"[F", pckey::pad(Pad::End)},
        {"OF", pckey::pad(Pad::End)},   {"[8~", pckey::pad(Pad::End)}, {"[2~", pckey::pad(Pad::Ins)},
        {"[3~", pckey::pad(Pad::Del)},  {"[5~", pckey::pad(Pad::PgUp)}, {"[6~", pckey::pad(Pad::PgDn)},
        {"[A", pckey::pad(Pad::Up)},    {"[B", pckey::pad(Pad::Down)}, {"[C", pckey::pad(Pad::Right)},
        {"[D", pckey::pad(Pad::Left)},  {"OA", pckey::pad(Pad::Up)},   {"OB", pckey::pad(Pad::Down)},
        {"OC", pckey::pad(Pad::Right)}, {"OD", pckey::pad(Pad::Left)},
        // Ctrl with the cursor block: xterm and rxvt forms
        {"[1;5D", pckey::ctrlPad(Pad::Left)}, {"[1;5C", pckey::ctrlPad(Pad::Right)},
        {"[1;5H", pckey::ctrlPad(Pad::Home)}, {"[1;5F", pckey::ctrlPad(Pad::End)},
        {"[5;5~", pckey::ctrlPad(Pad::PgUp)}, {"[6;5~", pckey::ctrlPad(Pad::PgDn)},
        {"[1;5A", none}, {"[1;5B", none}, {"[2;5~", none}, {"[3;5~", none},
        {"Od", pckey::ctrlPad(Pad::Left)}, {"Oc", pckey::ctrlPad(Pad::Right)},
        {"[7^", pckey::ctrlPad(Pad::Home)}, {"[8^", pckey::ctrlPad(Pad::End)},
        {"[5^", pckey::ctrlPad(Pad::PgUp)}, {"[6^", pckey::ctrlPad(Pad::PgDn)},
        // Shift with the cursor block: the keypad's digits
        {"[1;2A", pckey::shiftPad(Pad::Up)}, {"[1;2B", pckey::shiftPad(Pad::Down)},
        {"[1;2C", pckey::shiftPad(Pad::Right)}, {"[1;2D", pckey::shiftPad(Pad::Left)},
        {"[1;2H", pckey::shiftPad(Pad::Home)}, {"[1;2F", pckey::shiftPad(Pad::End)},
        {"[5;2~", pckey::shiftPad(Pad::PgUp)}, {"[6;2~", pckey::shiftPad(Pad::PgDn)},
        {"[2;2~", pckey::shiftPad(Pad::Ins)}, {"[3;2~", pckey::shiftPad(Pad::Del)},
        {"[a", pckey::shiftPad(Pad::Up)}, {"[b", pckey::shiftPad(Pad::Down)},
        {"[c", pckey::shiftPad(Pad::Right)}, {"[d", pckey::shiftPad(Pad::Left)},
        {"[Z", pckey::shiftTab()},
        // Function keys, VT100, VT220 and Linux-console forms
        {"OP", pckey::fn(1)}, {"OQ", pckey::fn(2)}, {"OR", pckey::fn(3)}, {"OS", pckey::fn(4)},
        {"[11~", pckey::fn(1)}, {"[12~", pckey::fn(2)}, {"[13~", pckey::fn(3)}, {"[14~", pckey::fn(4)},
        {"[[A", pckey::fn(1)}, {"[[B", pckey::fn(2)}, {"[[C", pckey::fn(3)}, {"[[D", pckey::fn(4)},
        {"[[E", pckey::fn(5)}, {"[15~", pckey::fn(5)}, {"[17~", pckey::fn(6)}, {"[18~", pckey::fn(7)},
        {"[19~", pckey::fn(8)}, {"[20~", pckey::fn(9)}, {"[21~", pckey::fn(10)}, {"[24~", pckey::scrollLock()},
    };
    int next = kFirstOwnCode;
    auto add = [&](const std::string& seq, const KeyInput& key) {
        const int code = key_defined(seq.c_str());
        if (code == 0) {
            if (define_key(seq.c_str(), next) == OK) decoder.map(next++, key);
        } else if (code > 0 && !decoder.knows(code)) {
            decoder.map(code, key);
        }
    };
    for (const auto& f : fallbacks) add(std::string("\x1b") + f.seq, f.key);

    // xterm's modified function keys: ;2 Shift, ;5 Ctrl, ;3 Alt.
    static const char* const kFinal[] = {"P", "Q", "R", "S", "15~", "17~", "18~", "19~", "20~", "21~"};
    for (int n = 1; n <= 10; ++n) {
        const std::string f = kFinal[n - 1];
        const bool vt = f.size() == 1;
        auto seq = [&](char mod) { return vt ? "\x1b[1;" + std::string(1, mod) + f
                                             : "\x1b[" + f.substr(0, 2) + ";" + std::string(1, mod) + "~"; };
        add(seq('2'), pckey::shiftFn(n));
        add(seq('5'), pckey::ctrlFn(n));
        add(seq('3'), pckey::altFn(n));
    }
}

} // namespace qx::host
