#include "platform/host/curses/key_decoder.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "platform/host/pc_keys.h"

namespace qx::host {
namespace {

RawKey chr(int c) { return {false, c}; }
RawKey fk(int code) { return {true, code}; }

// Decodes a whole input the way the terminal does: one decode per first read, with the rest
// of the input already there.
std::vector<Decoded> decodeAll(const KeyDecoder& d, std::deque<RawKey> input) {
    std::vector<Decoded> out;
    auto more = [&]() -> std::optional<RawKey> {
        if (input.empty()) return std::nullopt;
        RawKey k = input.front();
        input.pop_front();
        return k;
    };
    while (auto first = more())
        for (const auto& x : d.decode(*first, more)) out.push_back(x);
    return out;
}

std::deque<RawKey> text(const std::string& s) {
    std::deque<RawKey> q;
    for (unsigned char c : s) q.push_back(chr(c));
    return q;
}

std::string show(const std::vector<Decoded>& ds) {
    std::string s;
    for (const auto& d : ds) {
        if (d.kind == Decoded::Mouse) s += "[mouse]";
        else if (d.kind == Decoded::Resize) s += "[resize]";
        else if (d.key.scroll_lock) s += "[scroll]";
        else {
            char b[32];
            std::snprintf(b, sizeof b, "[%02X %02X %X]", d.key.scan, d.key.ascii, d.key.mods);
            s += b;
        }
    }
    return s;
}

std::string show(std::initializer_list<KeyInput> keys) {
    std::vector<Decoded> ds;
    for (const auto& k : keys) ds.push_back(Decoded{Decoded::Key, k});
    return show(ds);
}

struct Case {
    const char* what;
    std::deque<RawKey> input;
    std::string expected;
};

TEST(KeyDecoder, TurnsTerminalInputIntoPcKeys) {
    using pckey::Pad;
    KeyDecoder d;
    const Case cases[] = {
        {"letter", text("a"), show({pckey::ch('a')})},
        {"Enter is CR", text("\r"), show({pckey::enter()})},
        {"DEL is Backspace", text("\x7f"), show({pckey::backspace()})},
        {"Ctrl-H is Backspace", text("\x08"), show({pckey::backspace()})},
        {"Ctrl-C is a key", text("\x03"), show({pckey::ctrl('C')})},
        {"Ctrl-S, Ctrl-Q, Ctrl-Z", text("\x13\x11\x1a"), show({pckey::ctrl('S'), pckey::ctrl('Q'), pckey::ctrl('Z')})},
        {"Ctrl-backslash", text("\x1c"), show({pckey::ctrl('\\')})},
        {"Ctrl-W", text("\x17"), show({pckey::ctrl('W')})},
        {"lone Esc", text("\x1b"), show({pckey::esc()})},
        {"Esc Esc", text("\x1b\x1b"), show({pckey::esc(), pckey::esc()})},
        {"Alt-x", text("\x1bx"), show({pckey::alt('x')})},
        {"Alt-Shift-F is Alt-F", text("\x1b" "F"), show({pckey::alt('f')})},
        {"Alt-=", text("\x1b="), show({pckey::alt('=')})},
        {"Alt-minus", text("\x1b-"), show({pckey::alt('-')})},
        {"Alt-0", text("\x1b" "0"), show({pckey::alt('0')})},
        {"Alt-O alone", text("\x1bO"), show({pckey::alt('o')})},
        {"Alt-comma is not delivered", text("\x1b,a"), show({pckey::ch('a')})},
        {"unknown CSI sequence is dropped", text("\x1b[1;7Zq"), show({pckey::ch('q')})},
        {"unknown SS3 sequence is dropped", text("\x1bOxq"), show({pckey::ch('q')})},
        {"key inside a broken sequence survives", text("\x1b[1\x1bx"), show({pckey::alt('x')})},
        {"Esc then F1 is Alt-F1", {chr(27), fk(KEY_F(1))}, show({pckey::altFn(1)})},
        {"Esc then Up is not delivered", {chr(27), fk(KEY_UP), chr('b')}, show({pckey::ch('b')})},
        {"Esc before a mouse report", {chr(27), fk(KEY_MOUSE)}, show({pckey::esc()}) + "[mouse]"},
        {"resize", {fk(KEY_RESIZE)}, "[resize]"},
        {"F1", {fk(KEY_F(1))}, show({pckey::fn(1)})},
        {"F10", {fk(KEY_F(10))}, show({pckey::fn(10)})},
        {"Shift-F1", {fk(KEY_F(13))}, show({pckey::shiftFn(1)})},
        {"Ctrl-F10", {fk(KEY_F(34))}, show({pckey::ctrlFn(10)})},
        {"Alt-F10", {fk(KEY_F(58))}, show({pckey::altFn(10)})},
        {"F11 is not delivered", {fk(KEY_F(11))}, ""},
        {"F12 toggles Scroll Lock", {fk(KEY_F(12))}, "[scroll]"},
        {"Shift-Tab", {fk(KEY_BTAB)}, show({pckey::shiftTab()})},
        {"Home and End", {fk(KEY_HOME), fk(KEY_END)}, show({pckey::pad(Pad::Home), pckey::pad(Pad::End)})},
        {"keypad corners", {fk(KEY_A1), fk(KEY_C3)}, show({pckey::pad(Pad::Home), pckey::pad(Pad::PgDn)})},
        {"Shift-Left gives the keypad 4", {fk(KEY_SLEFT)}, show({pckey::shiftPad(Pad::Left)})},
        {"Shift-Up gives the keypad 8", {fk(KEY_SR)}, show({pckey::shiftPad(Pad::Up)})},
        {"unknown key code", {fk(KEY_MAX + 300)}, ""},
        {"e acute in CP437", {chr(0xE9)}, show({KeyInput{0, 0x82, 0, false}})},
        {"character without a CP437 form", {chr(0x4E2D)}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(show(decodeAll(d, c.input)), c.expected) << c.what;
}

TEST(KeyDecoder, RunTimeCodesAndTheLinuxConsole) {
    using pckey::Pad;
    KeyDecoder d;
    const int ctrlLeft = KEY_MAX + 40;
    EXPECT_FALSE(d.knows(ctrlLeft));
    d.map(ctrlLeft, pckey::ctrlPad(Pad::Left));
    d.map(ctrlLeft + 1, pckey::ctrlPad(Pad::Up)); // Ctrl-Up: a key this keyboard does not deliver
    EXPECT_EQ(show(decodeAll(d, {fk(ctrlLeft), fk(ctrlLeft + 1)})), show({pckey::ctrlPad(Pad::Left)}));

    // The Linux console sends F11, F12, F13... for Shift-F1, Shift-F2, Shift-F3...
    KeyDecoder linux(true);
    EXPECT_EQ(show(decodeAll(linux, {fk(KEY_F(11)), fk(KEY_F(12)), fk(KEY_F(20))})),
              show({pckey::shiftFn(1), pckey::shiftFn(2), pckey::shiftFn(10)}));
    EXPECT_EQ(show(decodeAll(linux, {fk(KEY_F(5))})), show({pckey::fn(5)}));
}

} // namespace
} // namespace qx::host
