#include "platform/host/curses/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/pc_keys.h"

namespace qx::host {
namespace {

using namespace std::chrono_literals;
using pckey::Pad;

std::string show(const std::vector<Decoded>& ds) {
    std::string s;
    for (const auto& d : ds) {
        char b[48];
        if (d.kind == Decoded::Mouse) {
            const char* what[] = {"press", "release", "motion", "wheel"};
            std::snprintf(b, sizeof b, "[%s %d at %d,%d]", what[d.mouse.action], d.mouse.button, d.mouse.row, d.mouse.col);
        } else if (d.key.scroll_lock) {
            std::snprintf(b, sizeof b, "[scroll]");
        } else {
            std::snprintf(b, sizeof b, "[%02X %02X %X]", d.key.scan, d.key.ascii, d.key.mods);
        }
        s += b;
    }
    return s;
}

std::string show(std::initializer_list<KeyInput> keys) {
    std::vector<Decoded> ds;
    for (const auto& k : keys) ds.push_back(Decoded{Decoded::Key, k, {}});
    return show(ds);
}

// The bytes as one read, then as long a pause as the terminal makes after it.
std::string decode(KeyDecoder& d, const std::string& bytes) {
    d.add(bytes);
    d.timePassed(kEscapeDelay);
    return show(d.take());
}

struct Case {
    const char* what;
    std::string bytes;
    std::string expected;
};

TEST(KeyDecoder, TurnsTerminalBytesIntoPcKeys) {
    const Case cases[] = {
        {"letter", "a", show({pckey::ch('a')})},
        {"Enter is CR", "\r", show({pckey::enter()})},
        {"DEL is Backspace", "\x7f", show({pckey::backspace()})},
        {"Ctrl-H is Backspace", "\x08", show({pckey::backspace()})},
        {"Ctrl-C is a key", "\x03", show({pckey::ctrl('C')})},
        {"Ctrl-S, Ctrl-Q, Ctrl-Z", "\x13\x11\x1a", show({pckey::ctrl('S'), pckey::ctrl('Q'), pckey::ctrl('Z')})},
        {"Ctrl-backslash", "\x1c", show({pckey::ctrl('\\')})},
        {"lone Esc", "\x1b", show({pckey::esc()})},
        {"Esc Esc", "\x1b\x1b", show({pckey::esc(), pckey::esc()})},
        {"Esc Esc then Alt-x", "\x1b\x1b" "x", show({pckey::esc(), pckey::alt('x')})},
        {"Alt-x", "\x1bx", show({pckey::alt('x')})},
        {"Alt-Shift-F is Alt-F", "\x1b" "F", show({pckey::alt('f')})},
        {"Alt-=", "\x1b=", show({pckey::alt('=')})},
        {"Alt-minus", "\x1b-", show({pckey::alt('-')})},
        {"Alt-0", "\x1b" "0", show({pckey::alt('0')})},
        {"Alt-O alone", "\x1bO", show({pckey::alt('o')})},
        {"Alt-O then a control key", "\x1bO\r", show({pckey::alt('o'), pckey::enter()})},
        {"Alt-comma is not delivered", "\x1b,a", show({pckey::ch('a')})},
        {"Alt with a character beyond ASCII", "\x1b\xc3\xa9q", show({pckey::ch('q')})},
        {"unknown CSI sequence is dropped", "\x1b[1;7Zq", show({pckey::ch('q')})},
        {"unknown SS3 sequence is dropped", "\x1bOxq", show({pckey::ch('q')})},
        {"key inside a broken sequence survives", "\x1b[1\x1bx", show({pckey::alt('x')})},
        {"CSI cut short at the pause", "\x1b[1;", ""},
        {"endless parameters are given up", "\x1b[" + std::string(100, '1') + "~q", show({pckey::ch('q')})},
        {"Esc then F1 is Alt-F1", "\x1b\x1bOP", show({pckey::altFn(1)})},
        {"Esc then VT220 F10 is Alt-F10", "\x1b\x1b[21~", show({pckey::altFn(10)})},
        {"Esc then Up is not delivered", "\x1b\x1b[Ab", show({pckey::ch('b')})},
        {"Esc before a mouse report", "\x1b\x1b[M !!", show({pckey::esc()}) + "[press 0 at 0,0]"},
        {"F1 (VT100)", "\x1bOP", show({pckey::fn(1)})},
        {"F1 (Linux console)", "\x1b[[A", show({pckey::fn(1)})},
        {"F10", "\x1b[21~", show({pckey::fn(10)})},
        {"Shift-F1", "\x1b[1;2P", show({pckey::shiftFn(1)})},
        {"Ctrl-F10", "\x1b[21;5~", show({pckey::ctrlFn(10)})},
        {"Alt-F10", "\x1b[21;3~", show({pckey::altFn(10)})},
        {"F11 is not delivered", "\x1b[23~", ""},
        {"F12 toggles Scroll Lock", "\x1b[24~", "[scroll]"},
        {"Shift-Tab", "\x1b[Z", show({pckey::shiftTab()})},
        {"Home and End", "\x1b[1~\x1bOF", show({pckey::pad(Pad::Home), pckey::pad(Pad::End)})},
        {"cursor keys, both modes", "\x1b[A\x1bOB", show({pckey::pad(Pad::Up), pckey::pad(Pad::Down)})},
        {"Ctrl-Left (xterm, rxvt)", "\x1b[1;5D\x1bOd", show({pckey::ctrlPad(Pad::Left), pckey::ctrlPad(Pad::Left)})},
        {"Ctrl-Up is not delivered", "\x1b[1;5Aq", show({pckey::ch('q')})},
        {"Shift-Left gives the keypad 4", "\x1b[1;2D", show({pckey::shiftPad(Pad::Left)})},
        {"e acute in CP437", "\xc3\xa9", show({KeyInput{0, 0x82, 0, false}})},
        {"character without a CP437 form", "\xe4\xb8\xad", ""},
        {"C1 control", "\xc2\x85", ""},
        {"broken UTF-8 is dropped, what follows is kept", "\xc3(\xff\xe2\x82q", show({pckey::ch('('), pckey::ch('q')})},
        {"overlong and surrogate forms", "\xc0\xaf\xed\xa0\x80" "a", show({pckey::ch('a')})},
    };
    for (const auto& c : cases) {
        KeyDecoder d;
        EXPECT_EQ(decode(d, c.bytes), c.expected) << c.what;
    }
}

TEST(KeyDecoder, MouseReports) {
    const Case cases[] = {
        // SGR: button;column;row, 1-based; 'm' releases
        {"SGR press", "\x1b[<0;5;3M", "[press 0 at 2,4]"},
        {"SGR release", "\x1b[<2;5;3m", "[release 2 at 2,4]"},
        {"SGR drag", "\x1b[<32;6;3M", "[motion 0 at 2,5]"},
        {"SGR motion alone", "\x1b[<35;7;4M", "[motion -1 at 3,6]"},
        {"SGR wheel", "\x1b[<64;1;1M", "[wheel 0 at 0,0]"},
        {"SGR with Ctrl held", "\x1b[<16;300;100M", "[press 0 at 99,299]"},
        {"SGR malformed", "\x1b[<0;5M\x1b[<;1;1M\x1b[<0;0;1Mq", show({pckey::ch('q')})},
        // X10: button + 32, column + 33, row + 33
        {"X10 press", "\x1b[M %#", "[press 0 at 2,4]"},
        {"X10 drag", "\x1b[M@&#", "[motion 0 at 2,5]"},
        {"X10 release", "\x1b[M#&#", "[release -1 at 2,5]"},
        {"X10 right button at the far corner", "\x1b[M\"\xff\xff", "[press 2 at 222,222]"},
        {"X10 cut short at the pause", "\x1b[M ", ""},
    };
    for (const auto& c : cases) {
        KeyDecoder d;
        EXPECT_EQ(decode(d, c.bytes), c.expected) << c.what;
    }
}

// A lone Esc waits for the rest of a sequence until 25 ms have passed without a byte; every
// byte that comes starts the wait again.
TEST(KeyDecoder, EscWaitsTheEscapeDelayForTheRest) {
    KeyDecoder d;
    d.add("\x1b");
    EXPECT_TRUE(d.pending());
    EXPECT_EQ(d.patience(), 25ms);
    d.timePassed(24ms);
    EXPECT_EQ(show(d.take()), "");
    EXPECT_EQ(d.patience(), 1ms);
    d.timePassed(1ms);
    EXPECT_EQ(show(d.take()), show({pckey::esc()}));
    EXPECT_FALSE(d.pending());

    d.add("\x1b");
    d.timePassed(20ms);
    d.add("[");
    d.timePassed(20ms);
    d.add("A");
    EXPECT_EQ(show(d.take()), show({pckey::pad(Pad::Up)})) << "the wait starts again with each byte";

    d.add("\x1bO");
    d.timePassed(24999us);
    EXPECT_EQ(show(d.take()), "");
    d.timePassed(1us);
    EXPECT_EQ(show(d.take()), show({pckey::alt('o')}));

    d.timePassed(1h); // nothing waits: nothing happens
    EXPECT_EQ(show(d.take()), "");
}

// Reads may end anywhere: a sequence cut between two reads is the same key.
TEST(KeyDecoder, SequencesSplitAcrossReads) {
    const std::string inputs[] = {
        "\x1b[21;5~", "\x1b[<0;15;13M", "\x1b[M@&#", "\x1b\x1bOP", "\xe2\x96\x91", "\x1b[[E", "ab\x1b[1;5Dcd",
    };
    for (const std::string& in : inputs) {
        KeyDecoder whole;
        const std::string expected = decode(whole, in);
        ASSERT_NE(expected, "") << in;
        for (std::size_t cut = 1; cut < in.size(); ++cut) {
            KeyDecoder d;
            d.add(in.substr(0, cut));
            d.timePassed(kEscapeDelay - 1us);
            std::string got = show(d.take());
            d.add(in.substr(cut));
            d.timePassed(kEscapeDelay);
            got += show(d.take());
            EXPECT_EQ(got, expected) << "cut at " << cut << " of " << in.size() << " bytes";
        }
    }
}

// The terminal type's own sequences come over the built-in ones.
TEST(KeyDecoder, SequencesOfTheTerminalType) {
    KeyDecoder d;
    EXPECT_TRUE(d.defines("\x1b[24~"));
    d.define("\x1b[24~", pckey::shiftFn(2)); // the Linux console's Shift-F2
    d.define("\x1b[99x", pckey::ctrlPad(Pad::Home));
    d.define("\x1b[98x", KeyInput{});        // a key this keyboard does not deliver
    d.define("\x1b[[", pckey::fn(7));       // a prefix of the Linux console's F1
    EXPECT_EQ(decode(d, "\x1b[24~\x1b[99x\x1b[98xq"), show({pckey::shiftFn(2), pckey::ctrlPad(Pad::Home), pckey::ch('q')}));
    // The longest sequence wins; the shorter one is taken when the pause comes first.
    EXPECT_EQ(decode(d, "\x1b[[A"), show({pckey::fn(1)}));
    EXPECT_EQ(decode(d, "\x1b[["), show({pckey::fn(7)}));
}

TEST(MouseButtons, HeldButtonsFollowTheReports) {
    struct Step {
        std::string bytes;
        int held; // -1: no report
    };
    const Step steps[] = {
        {"\x1b[<0;1;1M", kLeftButton},
        {"\x1b[<2;1;1M", kLeftButton | kRightButton},
        {"\x1b[<34;2;1M", kLeftButton | kRightButton}, // a drag with the right button
        {"\x1b[<0;2;1m", kRightButton},
        {"\x1b[<65;2;1M", -1},                          // the wheel
        {"\x1b[M!!!", kRightButton | kMiddleButton},
        {"\x1b[M#!!", 0},                               // X10 release: every button up
        {"\x1b[<35;3;3M", 0},
        {"\x1b[<33;3;3M", kMiddleButton},               // a drag whose press was not seen
    };
    KeyDecoder d;
    MouseButtonsTracker t;
    for (const auto& s : steps) {
        d.add(s.bytes);
        const auto got = d.take();
        ASSERT_EQ(got.size(), 1u) << s.bytes;
        const auto held = t.onReport(got[0].mouse);
        EXPECT_EQ(held ? *held : -1, s.held) << s.bytes;
    }
}

} // namespace
} // namespace qx::host
