// The curses backend on a real pseudo-terminal, with the terminfo entries users have.
#include "platform/host/curses/curses_terminal.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <wchar.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/cp437.h"
#include "platform/host/curses/terminal_guard.h"
#include "platform/host/pc_keys.h"
#include "pty.h"

namespace qx::host {
namespace {

using testing::Pty;

// Input and output share the one slave end, so the terminal modes are read and changed on the same
// device the picture goes to.
CursesOptions on(const Pty& pty, const char* term) {
    CursesOptions o;
    o.in_fd = o.out_fd = pty.slave();
    o.term = term;
    return o;
}

// A screen of video memory, blank in white on blue.
struct Screen {
    // Each cell takes two bytes, character then attribute, so 25 by 80 makes 4000 bytes.
    // frame.cells points into this object's own vector: a copied Screen would still have its frame
    // look at the storage of the first one.
    explicit Screen(int rows = 25, int cols = 80) : cells(static_cast<std::size_t>(rows * cols * 2)) {
        frame.rows = rows, frame.cols = cols;
        for (std::size_t i = 0; i < cells.size(); i += 2) cells[i] = ' ', cells[i + 1] = 0x17;
        frame.cells = cells.data();
        frame.cursor_start = 0x20; // hidden
        frame.blink = false;
    }
    // Changes memory only; nothing reaches the terminal before the next present(). Row 3, column 4
    // on an 80-column screen is byte (3 * 80 + 4) * 2 = 488, its attribute byte 489. Row and
    // column are not checked, so they must lie inside the frame.
    void put(int row, int col, unsigned char ch, std::uint8_t attr) {
        cells[static_cast<std::size_t>((row * frame.cols + col) * 2)] = ch;
        cells[static_cast<std::size_t>((row * frame.cols + col) * 2 + 1)] = attr;
    }
    std::vector<std::uint8_t> cells;
    Frame frame;
};

// The printable text of terminal output: escape sequences and control characters removed.
std::u32string textOf(const std::string& out) {
    // Cursor moves vanish like other sequences, so two characters side by side in the result were
    // sent one after the other but need not be neighbours on the screen.
    std::u32string text;
    for (std::size_t i = 0; i < out.size();) {
        const auto c = static_cast<unsigned char>(out[i]);
        // An ESC that is the very last byte has no kind to look at; it falls through and is
        // dropped as a control character.
        if (c == 0x1B && i + 1 < out.size()) {
            const char k = out[i + 1];
            i += 2;
            // Parameters run up to a final byte in 40h..7Eh: for ESC [ 107 m the loop passes 1, 0
            // and 7 and stops at m, which the increment after it skips.
            if (k == '[') {
                while (i < out.size() && !(out[i] >= 0x40 && out[i] <= 0x7E)) ++i;
                ++i;
            } else if (k == ']') {
                while (i < out.size() && out[i] != '\a') ++i;
                ++i;
            } else if (k == '(' || k == ')') {
                // A character set choice has one more byte, as in ESC ( B; left in place, that B
                // would count as text and upset the exact comparisons.
                ++i;
            }
            // Other escapes are taken to be two bytes long and are already behind us.
            continue;
        }
        if (c < 0x20 || c == 0x7F) {
            ++i;
            continue;
        }
        char32_t u = c;
        // The lead byte tells how many UTF-8 continuation bytes follow, and the mask keeps its
        // payload bits. E2 96 88 has two: E2 gives 2, then 2 << 6 | 16h = 96h, then 96h << 6 | 08h
        // = 2588h, the full block.
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (extra) u = c & (0x3F >> extra);
        ++i;
        while (extra-- > 0 && i < out.size()) u = (u << 6) | (static_cast<unsigned char>(out[i++]) & 0x3F);
        text += u;
    }
    return text;
}

bool contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// Sends the bytes and collects the events they cause, in order. An empty result means that nothing
// came during the whole first wait, which is how tests show that input was swallowed. With empty
// `bytes` it just picks up what is already pending, such as a resize.
std::vector<HostEvent> typeAndRead(CursesTerminal& t, const Pty& pty, const std::string& bytes) {
    RealClock clock;
    pty.send(bytes);
    // The bytes may arrive in pieces: read until nothing more comes for a moment.
    std::vector<HostEvent> all = t.wait(clock, clock.now() + 500'000);
    while (!all.empty()) {
        // The follow-up waits are much shorter than the first: they only bridge gaps inside one
        // burst, and each call pays for one that ends empty.
        auto got = t.wait(clock, clock.now() + 10'000);
        if (got.empty()) break;
        all.insert(all.end(), got.begin(), got.end());
    }
    return all;
}

// Turns events into text so that a whole sequence can be compared at once and a failure is
// readable. Scan code, character and modifiers all go in, so keys that differ in just one of them
// compare unequal. A mouse event reads like [mouse 2,4 1]: row, column, buttons.
std::string keysOf(const std::vector<HostEvent>& events) {
    std::string s;
    for (const auto& e : events) {
        char b[40];
        if (e.kind == HostEvent::Key)
            std::snprintf(b, sizeof b, "[%02X %02X %X%s]", e.key.scan, e.key.ascii, e.key.mods, e.key.scroll_lock ? " SL" : "");
        else if (e.kind == HostEvent::Mouse)
            std::snprintf(b, sizeof b, "[mouse %d,%d %d]", e.mouse.row, e.mouse.col, e.mouse.buttons);
        else
            std::snprintf(b, sizeof b, "[resize]");
        s += b;
    }
    return s;
}

// The expected text for a key, made by the same keysOf() as the actual one, so both sides share
// one format. The event's kind is not set here, so this relies on a fresh HostEvent being a key.
// An unknown name is reported as a failure, and the test goes on.
std::string keyNamed(const char* name) {
    KeyInput k;
    EXPECT_TRUE(pckey::byName(name, k)) << name;
    HostEvent e;
    e.key = k;
    return keysOf({e});
}

// ---------------------------------------------------------------- keys

struct KeyCase {
    // A C string, so a key that sends a zero byte cannot be listed here.
    const char* sent;
    const char* key;
};

// One test parameter: a TERM value with the keys to try under it.
struct TerminalKeys {
    const char* term;
    std::vector<KeyCase> keys;
};

// GoogleTest finds this by argument lookup and prints the terminal name; otherwise it would dump
// the bytes of the struct in its messages.
void PrintTo(const TerminalKeys& k, std::ostream* os) { *os << k.term; }

class CursesKeys : public ::testing::TestWithParam<TerminalKeys> {};

// All keys of a table go through one terminal in turn, so each sequence must be consumed whole:
// bytes left over from one key would turn up in the result of the next.
TEST_P(CursesKeys, EveryKeyOfTheTableArrivesAsThePcKey) {
    Pty pty;
    CursesTerminal t(on(pty, GetParam().term));
    pty.take();
    for (const auto& k : GetParam().keys)
        EXPECT_EQ(keysOf(typeAndRead(t, pty, k.sent)), keyNamed(k.key)) << GetParam().term << " " << k.key;
}

// What xterm sends, and tmux for keys typed in its panes (xterm forms, whatever TERM says).
const std::vector<KeyCase> kXtermKeys = {
    {"\x1bOP", "F1"},          {"\x1b[21~", "F10"},      {"\x1b[1;2P", "Shift-F1"},  {"\x1b[21;2~", "Shift-F10"},
    {"\x1b[1;5P", "Ctrl-F1"},  {"\x1b[21;5~", "Ctrl-F10"}, {"\x1b[1;3P", "Alt-F1"},  {"\x1b[21;3~", "Alt-F10"},
    {"\x1b[15~", "F5"},        {"\x1b[1~", "Home"},      {"\x1b[4~", "End"},         {"\x1bOH", "Home"},
    {"\x1bOF", "End"},         {"\x1b[H", "Home"},       {"\x1b[F", "End"},          {"\x1b[5~", "PgUp"},
    {"\x1b[6~", "PgDn"},       {"\x1b[2~", "Ins"},       {"\x1b[3~", "Del"},         {"\x1bOA", "Up"},
    {"\x1b[B", "Down"},        {"\x1b[1;5D", "Ctrl-Left"}, {"\x1b[1;5C", "Ctrl-Right"}, {"\x1b[1;5H", "Ctrl-Home"},
    {"\x1b[1;5F", "Ctrl-End"}, {"\x1b[5;5~", "Ctrl-PgUp"}, {"\x1b[6;5~", "Ctrl-PgDn"}, {"\x1b[1;2A", "Shift-Up"},
    {"\x1b[1;2D", "Shift-Left"}, {"\x1b[1;2H", "Shift-Home"}, {"\x1b[Z", "Shift-Tab"}, {"\x1b" "f", "Alt-F"},
    {"\x1bx", "Alt-X"},        {"\x1b=", "Alt-="},       {"\x1b-", "Alt--"},         {"\x1b" "1", "Alt-1"},
    {"\x17", "Ctrl-W"},        {"\x03", "Ctrl-C"},       {"\x13", "Ctrl-S"},         {"\x11", "Ctrl-Q"},
    {"\x1a", "Ctrl-Z"},        {"\x1c", "Ctrl-\\"},      {"\x7f", "BS"},             {"\r", "Enter"},
    {"\t", "Tab"},             {"\x1b", "Esc"},          {"\x1b[24~", "F12"},        {"q", "q"},
};

// The same bytes can mean another key here, so the terminal type decides: ESC [ 24 ~ is Shift-F2
// on this console but F12 in the table above, and F1 has a form of its own with two brackets.
const std::vector<KeyCase> kLinuxConsoleKeys = {
    {"\x1b[[A", "F1"},       {"\x1b[[E", "F5"},       {"\x1b[21~", "F10"},  {"\x1b[23~", "Shift-F1"},
    {"\x1b[24~", "Shift-F2"}, {"\x1b[34~", "Shift-F10"}, {"\x1b[1~", "Home"}, {"\x1b[4~", "End"},
    {"\x1b[5~", "PgUp"},     {"\x1b[6~", "PgDn"},     {"\x1b[A", "Up"},     {"\x1b[2~", "Ins"},
    {"\x1bx", "Alt-X"},      {"\x7f", "BS"},          {"\x1b", "Esc"},      {"\x03", "Ctrl-C"},
};

INSTANTIATE_TEST_SUITE_P(Terminals, CursesKeys,
                         ::testing::Values(TerminalKeys{"xterm-256color", kXtermKeys},
                                           TerminalKeys{"tmux-256color", kXtermKeys},
                                           TerminalKeys{"screen-256color", kXtermKeys},
                                           TerminalKeys{"xterm", kXtermKeys},
                                           TerminalKeys{"linux", kLinuxConsoleKeys}),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so xterm-256color becomes xterm_256color.
                             std::string n = info.param.term;
                             for (auto& c : n)
                                 if (c == '-') c = '_';
                             return n;
                         });

TEST(CursesTerminal, TakesTheTerminalRawWithoutFlowControl) {
    Pty pty;
    termios before{};
    ::tcgetattr(pty.slave(), &before);
    {
        // The inner block ends the terminal's life before the modes are read again, so the last
        // checks see what its destructor left behind.
        CursesTerminal t(on(pty, "xterm-256color"));
        termios now{};
        ::tcgetattr(pty.slave(), &now);
        EXPECT_FALSE(now.c_lflag & (ICANON | ISIG | ECHO)); // Ctrl-C and Ctrl-Z are keys
        EXPECT_FALSE(now.c_iflag & (IXON | IXOFF));         // so are Ctrl-S and Ctrl-Q
    }
    termios after{};
    ::tcgetattr(pty.slave(), &after);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
}

// ---------------------------------------------------------------- output

TEST(CursesTerminal, SendsOnlyWhatChanged) {
    Pty pty;
    CursesTerminal t(on(pty, "xterm-256color"));
    Screen s;
    // Two neighbours with one attribute, so they go out as one run and can be looked for as MN
    // without anything between them.
    s.put(3, 3, 'M', 0x1F);
    s.put(3, 4, 'N', 0x1F);
    t.present(s.frame);
    EXPECT_EQ(textOf(pty.take()).find(U"MN") != std::u32string::npos, true);
    t.present(s.frame);
    // An unchanged frame must cost nothing at all, not even a cursor move or a colour reset.
    EXPECT_EQ(pty.take(), "");
    s.put(5, 10, 'A', 0x17);
    t.present(s.frame);
    const std::string out = pty.take();
    // An exact match: no neighbouring cell may be sent along. The byte limit below leaves room for
    // placing the cursor and setting colours but not for redrawing a line.
    EXPECT_EQ(textOf(out), U"A");
    EXPECT_LE(out.size(), 48u);
    // A forced redraw sends the picture again.
    s.frame.full_redraw = true;
    t.present(s.frame);
    const std::u32string again = textOf(pty.take());
    EXPECT_NE(again.find(U"MN"), std::u32string::npos);
    EXPECT_NE(again.find(U"A"), std::u32string::npos);
}

TEST(CursesTerminal, BrightBackgroundsOrBlink) {
    struct Case {
        const char* term;
        bool blink;
        std::vector<std::string> sgr;
        bool blinks;
    } cases[] = {
        {"xterm-256color", false, {"\x1b[34m", "\x1b[107m"}, false}, // blue on bright white
        {"tmux-256color", false, {"\x1b[34m", "\x1b[107m"}, false},
        {"xterm-256color", true, {"\x1b[34m", "\x1b[47m"}, true},    // blinking blue on white
        {"xterm", false, {"\x1b[34m", "\x1b[47m"}, false},           // 8 colours: plain white
        {"xterm", true, {"\x1b[34m", "\x1b[47m"}, true},
        {"linux", false, {"\x1b[34m", "\x1b[47m"}, true},            // the console's bright background
    };
    for (const auto& c : cases) {
        Pty pty;
        CursesTerminal t(on(pty, c.term));
        Screen s;
        s.frame.blink = c.blink;
        t.present(s.frame);
        pty.take();
        s.put(2, 2, 'B', 0xF1);
        t.present(s.frame);
        const std::string out = pty.take();
        for (const auto& part : c.sgr) EXPECT_TRUE(contains(out, part)) << c.term << " blink " << c.blink << " " << part;
        EXPECT_EQ(contains(out, "5m"), c.blinks) << c.term << " blink " << c.blink << ": " << out;
    }
}

// No byte of video memory changes here, only what bit 7 means, so comparing cells alone would find
// nothing to send. The blanks have attribute 17h with bit 7 clear and look the same either way,
// hence B is the only text expected.
TEST(CursesTerminal, BlinkChangeRedrawsTheCells) {
    Pty pty;
    CursesTerminal t(on(pty, "xterm-256color"));
    Screen s;
    s.put(2, 2, 'B', 0xF1);
    t.present(s.frame);
    pty.take();
    s.frame.blink = true;
    t.present(s.frame);
    const std::string out = pty.take();
    EXPECT_EQ(textOf(out), U"B");
    EXPECT_TRUE(contains(out, "\x1b[47m"));
}

TEST(CursesTerminal, ShowsEveryCp437Glyph) {
    Pty pty;
    CursesTerminal t(on(pty, "xterm-256color"));
    Screen s;
    // Lays the codes out 64 to a row: code 200 goes to row 3, column 8. One attribute for all of
    // them keeps each row an unbroken run of glyphs in the output.
    for (int c = 0; c < 256; ++c) s.put(c / 64, c % 64, static_cast<unsigned char>(c), 0x07);
    t.present(s.frame);
    const std::u32string text = textOf(pty.take());
    for (int row = 0; row < 4; ++row) {
        std::u32string glyphs;
        for (int c = row * 64; c < row * 64 + 64; ++c) {
            glyphs += cp437ToUnicode(static_cast<unsigned char>(c));
            // Each glyph must take exactly one column, since a wide or zero-width one would shift
            // the rest of its row. Code 0 is left out because it is expected on the screen as a
            // space, which the line after the loop puts in its place.
            if (c != 0) {
                EXPECT_EQ(::wcwidth(static_cast<wchar_t>(glyphs.back())), 1) << "code " << c;
            }
        }
        if (row == 0) glyphs[0] = U' ';
        EXPECT_NE(text.find(glyphs), std::u32string::npos) << "row " << row;
    }
}

TEST(CursesTerminal, DrawsTheMousePointerOnTheWayOut) {
    Pty pty;
    CursesTerminal t(on(pty, "xterm-256color"));
    Screen s;
    s.put(2, 3, 'X', 0x17);
    t.present(s.frame);
    pty.take();
    // Only the pointer position changes between the two frames; the cell is sent again because its
    // colours on the screen differ.
    s.frame.pointer_row = 2, s.frame.pointer_col = 3;
    t.present(s.frame);
    // (0x17 AND 77h) XOR 77h = 60h: black on brown
    std::string out = pty.take();
    EXPECT_EQ(textOf(out), U"X");
    // PC and ANSI colours number red and blue the other way round: brown is 6 in the attribute and
    // 3 in the sequence (43), while blue is 1 in the attribute and 4 in the sequence (44, checked
    // further down).
    EXPECT_TRUE(contains(out, "\x1b[30m") && contains(out, "\x1b[43m")) << out;
    // The inversion is worked out on the way to the terminal. Written into the cells, it would be
    // seen by the program that owns this memory and inverted again on the next frame.
    EXPECT_EQ(s.cells[(2 * 80 + 3) * 2 + 1], 0x17); // video memory untouched
    s.frame.pointer_col = 4;
    t.present(s.frame);
    out = pty.take();
    EXPECT_EQ(textOf(out), U"X "); // the old cell back, the new one inverted
    EXPECT_TRUE(contains(out, "\x1b[37m") && contains(out, "\x1b[44m")) << out;
}

TEST(CursesTerminal, CursorPositionShapeAndVisibility) {
    Pty pty;
    CursesTerminal t(on(pty, "xterm-256color"));
    Screen s;
    // The start line of a new Screen has the hidden bit set, so the first frame has to switch the
    // cursor off; the cases below start from that state.
    t.present(s.frame);
    EXPECT_TRUE(contains(pty.take(), "\x1b[?25l"));
    struct Case {
        int start, end;
        bool visible;
        const char* shape;
    } cases[] = {
        {6, 7, true, "\x1b[3 q"},     // the normal underline cursor
        {0, 7, true, "\x1b[1 q"},     // a block
        {0x26, 7, false, nullptr},    // start line bit 5: off
        {13, 14, true, "\x1b[3 q"},
        {7, 6, false, nullptr},       // start below end: off
        {4, 15, true, "\x1b[1 q"},
    };
    // What the previous frame left. Showing or hiding is expected only when this changes, so the
    // block in the second case, which follows a visible cursor, is not asked for another show
    // sequence.
    bool visible = false;
    for (const auto& c : cases) {
        s.frame.cursor_start = c.start, s.frame.cursor_end = c.end;
        s.frame.cursor_row = 10, s.frame.cursor_col = 20;
        t.present(s.frame);
        const std::string out = pty.take();
        if (c.visible != visible) {
            EXPECT_TRUE(contains(out, c.visible ? "\x1b[?25h" : "\x1b[?25l")) << c.start;
        }
        if (c.visible) {
            EXPECT_TRUE(contains(out, c.shape)) << c.start << "-" << c.end << ": " << out;
            // Later frames keep the cursor at the same place, so only the first one is sure to
            // have to move it. Row 10, column 20 counts from 0 in the frame and from 1 in the
            // sequence: 11;21.
            if (&c == &cases[0]) {
                EXPECT_TRUE(contains(out, "\x1b[11;21H")) << out;
            }
        }
        visible = c.visible;
    }
}

TEST(CursesTerminal, AsksForALargerWindowAndRedrawsWhenItGrows) {
    Pty pty(20, 60);
    CursesTerminal t(on(pty, "xterm-256color"));
    EXPECT_EQ(t.rows(), 20);
    EXPECT_EQ(t.cols(), 60);
    Screen s;
    // The last cell of an 80 by 25 screen: it can be seen only if the whole screen fits. The
    // notice has no capital Z, so finding one means that the picture was drawn.
    s.put(24, 79, 'Z', 0x1F);
    t.present(s.frame);
    std::u32string text = textOf(pty.take());
    EXPECT_NE(text.find(U"Please make this window at least 80 x 25"), std::u32string::npos);
    EXPECT_EQ(text.find(U"Z"), std::u32string::npos);

    // The new size is set before the signal is raised, so it is there to be read when the terminal
    // reacts.
    pty.resize(30, 100);
    ::raise(SIGWINCH); // the pty is not this process's terminal: tell it ourselves
    // Nothing is typed; the read only collects the resize event, and the new rows and columns are
    // checked after it.
    EXPECT_EQ(keysOf(typeAndRead(t, pty, "")), "[resize]");
    EXPECT_EQ(t.rows(), 30);
    EXPECT_EQ(t.cols(), 100);
    EXPECT_EQ(pty.take(), ""); // nothing is drawn before the next frame
    t.present(s.frame);
    text = textOf(pty.take());
    EXPECT_EQ(text.find(U"Please"), std::u32string::npos);
    EXPECT_NE(text.find(U"Z"), std::u32string::npos);
}

// LINES and COLUMNS in the environment say the window's size at the start, as they do for
// curses programs; a change of the window's size is the terminal's.
TEST(CursesTerminal, TheEnvironmentSaysTheSizeAtTheStart) {
    Pty pty(30, 100);
    ::setenv("LINES", "26", 1);
    ::setenv("COLUMNS", "81", 1);
    {
        CursesTerminal t(on(pty, "xterm-256color"));
        ::unsetenv("LINES");
        ::unsetenv("COLUMNS");
        EXPECT_EQ(t.rows(), 26);
        EXPECT_EQ(t.cols(), 81);
        pty.resize(40, 120);
        ::raise(SIGWINCH);
        EXPECT_EQ(keysOf(typeAndRead(t, pty, "")), "[resize]");
        EXPECT_EQ(t.rows(), 40);
        EXPECT_EQ(t.cols(), 120);
    }
    ::unsetenv("LINES");
    ::unsetenv("COLUMNS");
    CursesTerminal t(on(pty, "xterm-256color"));
    EXPECT_EQ(t.rows(), 40);
    EXPECT_EQ(t.cols(), 120);
}

// In a window larger than the screen, the screen is centred with black around it, the cursor
// and the mouse reports are moved with it, and a larger window centres it anew.
TEST(CursesTerminal, CentresTheScreenInALargerWindow) {
    Pty pty(43, 132);
    CursesTerminal t(on(pty, "xterm-256color"));
    Screen s;
    s.frame.cursor_start = 6, s.frame.cursor_end = 7, s.frame.cursor_row = 2, s.frame.cursor_col = 4;
    t.present(s.frame);
    const std::string out = pty.take();
    EXPECT_TRUE(contains(out, "\x1b[12;31H")) << "the cursor at the screen's row 2, column 4";
    EXPECT_TRUE(contains(out, "\x1b[40m")) << "a black margin";
    EXPECT_EQ(keysOf(typeAndRead(t, pty, "\x1b[<0;31;12M\x1b[<0;31;12m")), "[mouse 2,4 1][mouse 2,4 0]");
    EXPECT_EQ(keysOf(typeAndRead(t, pty, "\x1b[<0;5;3M\x1b[<0;5;3m")), "") << "a click in the margin";

    pty.resize(30, 100);
    ::raise(SIGWINCH);
    EXPECT_EQ(keysOf(typeAndRead(t, pty, "")), "[resize]");
    t.present(s.frame);
    EXPECT_TRUE(contains(pty.take(), "\x1b[5;15H"));
    EXPECT_EQ(keysOf(typeAndRead(t, pty, "\x1b[<0;15;5M")), "[mouse 2,4 1]");
}

// In a window too small, the notice is wrapped to the window so the size it asks for shows, and
// what is typed or clicked meanwhile never reaches the hidden screen.
TEST(CursesTerminal, TheNoticeFitsTheWindowAndTakesNoKeysOrClicks) {
    Pty pty(10, 30);
    CursesTerminal t(on(pty, "xterm-256color"));
    Screen s;
    t.present(s.frame);
    const std::u32string text = textOf(pty.take());
    EXPECT_NE(text.find(U"80 x 25"), std::u32string::npos);
    // The notice ends with the window's present size, so finding this piece shows that the wrapped
    // text reaches its end within 10 rows of 30 columns.
    EXPECT_NE(text.find(U"30 x 10)."), std::u32string::npos);

    EXPECT_EQ(keysOf(typeAndRead(t, pty, "\x1b\r")), "");                              // Esc, Enter
    EXPECT_EQ(keysOf(typeAndRead(t, pty, "\x1b[<0;5;3M")), "");                         // a press
    // The release is passed on although its press was not: a button that went down before the
    // window shrank must not stay down for the program. The report counts from 1, so column 5, row
    // 3 arrives as row 2, column 4.
    EXPECT_EQ(keysOf(typeAndRead(t, pty, "\x1b[<0;5;3m")), "[mouse 2,4 0]");            // its release

    pty.resize(25, 80);
    ::raise(SIGWINCH);
    EXPECT_EQ(keysOf(typeAndRead(t, pty, "")), "[resize]");
    EXPECT_EQ(keysOf(typeAndRead(t, pty, "\r")), keyNamed("Enter")) << "room enough: keys count again";
}

// A terminal type without cursor addressing is refused as an unknown one is, and the
// terminal is left as it was found.
TEST(CursesTerminal, RefusesTerminalsThatCannotPlaceTheCursor) {
    Pty pty;
    termios before{};
    ::tcgetattr(pty.slave(), &before);
    // What the refusal says; found in a child, since the curses library keeps a little memory
    // of a terminal type it could not load.
    const auto refusal = [&](const char* term) {
        // The child sends the text of the exception back through this pipe, since nothing it
        // stores in memory can reach the parent.
        int p[2];
        if (::pipe(p) != 0) return std::string("pipe");
        const pid_t child = ::fork();
        if (child == 0) {
            // Stays as it is if the constructor does not throw, and then fails the comparison with
            // the expected message.
            std::string said = "taken";
            try {
                CursesTerminal t(on(pty, term));
            } catch (const std::runtime_error& e) {
                said = e.what();
            }
            [[maybe_unused]] const ssize_t w = ::write(p[1], said.data(), said.size());
            ::_exit(0);
        }
        ::close(p[1]);
        // Reading goes on to end of file, which comes once every write end is closed. That is why
        // the parent closes its own copy first; with it open, the loop would wait for ever after
        // the child has gone.
        std::string said;
        char buf[256];
        for (ssize_t n; (n = ::read(p[0], buf, sizeof buf)) > 0;) said.append(buf, static_cast<std::size_t>(n));
        ::close(p[0]);
        ::waitpid(child, nullptr, 0);
        return said;
    };
    for (const char* term : {"dumb", "no-such-terminal-type"}) {
        EXPECT_EQ(refusal(term), std::string("cannot use terminal type ") + term);
        // Modes belong to the terminal and not to a process, so the parent sees here whatever the
        // child left behind.
        termios after{};
        ::tcgetattr(pty.slave(), &after);
        EXPECT_EQ(after.c_lflag, before.c_lflag) << term;
        EXPECT_EQ(after.c_iflag, before.c_iflag) << term;
    }
    // This refusal happens in the test's own process, so that the terminal made next has to work
    // after a failed one.
    EXPECT_THROW(CursesTerminal(on(pty, "dumb")), std::runtime_error);
    CursesTerminal t(on(pty, "xterm-256color")); // the refusal left nothing armed
}

TEST(CursesTerminal, RingsTheBell) {
    Pty pty;
    CursesTerminal t(on(pty, "xterm-256color"));
    // Start-up output is thrown away first, so a bell character found below comes from bell().
    pty.take();
    t.bell();
    EXPECT_TRUE(contains(pty.take(), "\a"));
}

// ---------------------------------------------------------------- mouse

TEST(CursesTerminal, MouseReportsWithDrags) {
    struct Case {
        const char* term;
        std::string press, drag, release, motion;
    } cases[] = {
        // SGR reports (1006, which ncurses turns on itself for xterm)
        {"xterm-256color", "\x1b[<0;5;3M", "\x1b[<32;6;3M", "\x1b[<0;6;3m", "\x1b[<35;7;4M"},
        // X10 reports (a terminal that ignored the request for SGR ones under tmux-256color):
        // button + 32, column + 33, row + 33
        {"tmux-256color", "\x1b[M %#", "\x1b[M@&#", "\x1b[M#&#", "\x1b[MC'$"},
    };
    for (const auto& c : cases) {
        Pty pty;
        CursesTerminal t(on(pty, c.term));
        EXPECT_TRUE(t.hasMouse()) << c.term;
        const std::string init = pty.take();
        EXPECT_TRUE(contains(init, "\x1b[?1002h")) << c.term; // drags are reported
        // SGR reports asked for: X10 reports clip every column past 222
        EXPECT_TRUE(contains(init, "\x1b[?1006h") || contains(init, "\x1b[?1006;1000h")) << c.term;
        EXPECT_FALSE(contains(init, "\x1b[?1003h")) << c.term;
        EXPECT_EQ(keysOf(typeAndRead(t, pty, c.press)), "[mouse 2,4 1]") << c.term;
        EXPECT_EQ(keysOf(typeAndRead(t, pty, c.drag)), "[mouse 2,5 1]") << c.term;
        EXPECT_EQ(keysOf(typeAndRead(t, pty, c.release)), "[mouse 2,5 0]") << c.term;
        EXPECT_EQ(keysOf(typeAndRead(t, pty, c.motion)), "") << c.term; // motion alone: not asked for
        t.trackMotion(true);
        EXPECT_TRUE(contains(pty.take(), "\x1b[?1003h"));
        EXPECT_EQ(keysOf(typeAndRead(t, pty, c.motion)), "[mouse 3,6 0]") << c.term;
        t.trackMotion(false);
        const std::string off = pty.take();
        EXPECT_TRUE(contains(off, "\x1b[?1003l") && contains(off, "\x1b[?1002h")) << c.term;
    }
}

// ---------------------------------------------------------------- waiting

TEST(CursesTerminal, WaitSleepsUntilTheDeadlineOrInput) {
    Pty pty;
    CursesTerminal t(on(pty, "xterm-256color"));
    RealClock clock;
    const auto start = clock.now();
    const auto before = t.wakeups();
    EXPECT_TRUE(t.wait(clock, start + 60'000).empty());
    // The wait may not come back early with nothing, or a caller that sleeps until a deadline
    // would have to loop.
    EXPECT_GE(clock.now() - start, 60'000);
    EXPECT_LE(t.wakeups() - before, 2u); // one sleep, not a spin
    EXPECT_TRUE(t.poll(clock).empty());

    // Types from another thread, because the main one is blocked by then. That wait has no
    // deadline, so only the input can end it.
    std::thread typist([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        pty.send("k");
    });
    const auto got = t.wait(clock, std::nullopt);
    typist.join();
    EXPECT_EQ(keysOf(got), keyNamed("k"));
}

// An Esc whose next bytes come long after the escape delay is a key of its own, although the
// bytes would make a sequence together; the wait for them sleeps, it does not spin.
TEST(CursesTerminal, ALoneEscIsGivenUpWhenTheRestComesTooLate) {
    Pty pty;
    CursesTerminal t(on(pty, "xterm-256color"));
    RealClock clock;
    pty.send("\x1b");
    const auto before = t.wakeups();
    const auto start = clock.now();
    EXPECT_EQ(keysOf(t.wait(clock, start + 2'000'000)), keyNamed("Esc"));
    EXPECT_LT(clock.now() - start, 1'500'000) << "woken for the escape delay, not at the deadline";
    EXPECT_LE(t.wakeups() - before, 4u);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(keysOf(typeAndRead(t, pty, "[A")), keyNamed("[") + keyNamed("A"));
}

TEST(CursesTerminal, PastedTextArrivesAsTheProgramReadsIt) {
    Pty pty;
    CursesTerminal t(on(pty, "xterm-256color"));
    RealClock clock;
    const std::string pasted = "The quick brown fox jumps over the lazy dog\x1bx";
    pty.send(pasted);
    std::string got;
    int alt = 0;
    // 43 letters and spaces plus one Alt key are 44 keys from 45 bytes, since ESC and x make one
    // key; hence the size minus 1. At 15 a batch that takes three waits or more, and 20 bounds the
    // loop if keys get lost.
    for (int i = 0; i < 20 && got.size() + alt < pasted.size() - 1; ++i) {
        const auto events = t.wait(clock, clock.now() + 200'000);
        EXPECT_LE(events.size(), 15u); // no more than the BIOS buffer holds
        for (const auto& e : events) {
            // The Alt key carries no character, so it is counted apart and does not enter the
            // text.
            if (e.key.ascii) got += static_cast<char>(e.key.ascii);
            else alt += e.key.mods == kModAlt;
        }
    }
    EXPECT_EQ(got, pasted.substr(0, pasted.size() - 2));
    EXPECT_EQ(alt, 1);
}

// ---------------------------------------------------------------- handing over and giving back

TEST(CursesTerminal, SuspendHandsTheTerminalOverAndResumeTakesItBack) {
    Pty pty;
    CursesTerminal t(on(pty, "xterm-256color"));
    Screen s;
    s.put(1, 1, 'Q', 0x1F);
    t.present(s.frame);
    pty.take();
    t.suspend();
    std::string out = pty.take();
    EXPECT_TRUE(contains(out, "\x1b[?1002l"));
    // Out of the alternate screen, the terminal's own screen cleared and given the screen's text.
    const auto normal = out.find("\x1b[?1049l");
    ASSERT_NE(normal, std::string::npos);
    const auto cleared = out.find("\x1b[H\x1b[2J", normal);
    ASSERT_NE(cleared, std::string::npos) << out;
    EXPECT_EQ(textOf(out.substr(cleared)), U" Q") << out;
    termios mode{};
    ::tcgetattr(pty.slave(), &mode);
    EXPECT_TRUE(mode.c_lflag & ICANON);
    t.resume();
    out = pty.take();
    EXPECT_TRUE(contains(out, "\x1b[?1049h"));
    EXPECT_TRUE(contains(out, "\x1b[?1002h"));
    EXPECT_TRUE(contains(out, "\x1b[?1h\x1b=")) << "the keypad in its application mode again";
    EXPECT_NE(textOf(out).find(U"Q"), std::u32string::npos); // the picture comes back
    ::tcgetattr(pty.slave(), &mode);
    EXPECT_FALSE(mode.c_lflag & ICANON);
}

// The backend in a child process that ends the given way; the parent checks the terminal.
struct Ending {
    const char* what;
    int signal; // 0: exit() without destroying the terminal
};

void PrintTo(const Ending& e, std::ostream* os) { *os << e.what; }

class CursesRestore : public ::testing::TestWithParam<Ending> {};

TEST_P(CursesRestore, TerminalIsGivenBackOnEveryWayOut) {
    Pty pty;
    termios before{};
    ::tcgetattr(pty.slave(), &before);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // A handler found for the signal (a sanitizer's) ends the process its own way.
    struct sigaction found{};
    // Has to be looked up before the child builds its terminal, which puts in handlers of its own.
    // The child inherits the same setting through fork(), so the parent's answer holds for both.
    if (GetParam().signal) ::sigaction(GetParam().signal, nullptr, &found);
    // With SA_SIGINFO the handler is in the other member of the structure, so the flag alone
    // already says that there is one.
    const bool handled = (found.sa_flags & SA_SIGINFO) || (found.sa_handler != SIG_DFL && found.sa_handler != SIG_IGN);
    if (child == 0) {
        static CursesTerminal* t = nullptr; // never destroyed, and still no leak
        t = new CursesTerminal(on(pty, "xterm-256color"));
        Screen s;
        s.frame.cursor_start = 0x20;
        t->present(s.frame);
        t->trackMotion(true);
        // Execution should not get past this for a real signal. If it does, the process exits with
        // 3, which the parent accepts only in the case without a signal.
        if (GetParam().signal) ::raise(GetParam().signal);
        std::exit(3);
    }
    std::string out;
    int status = 0;
    // Output is drained while waiting: a child writing to a full pty would block and never end.
    // The number of rounds is limited, so a child that hangs fails the test instead of stopping
    // it.
    for (int i = 0; i < 500 && ::waitpid(child, &status, WNOHANG) == 0; ++i) out += pty.take(10);
    out += pty.take();
    if (GetParam().signal && handled) {
        ASSERT_TRUE(WIFEXITED(status)) << GetParam().what;
        EXPECT_NE(WEXITSTATUS(status), 3) << GetParam().what;
    } else if (GetParam().signal) {
        // The process must die of the signal itself and not turn it into an exit code, so whoever
        // started it can see the real cause.
        ASSERT_TRUE(WIFSIGNALED(status)) << GetParam().what;
        EXPECT_EQ(WTERMSIG(status), GetParam().signal);
    } else {
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 3);
    }
    termios after{};
    ::tcgetattr(pty.slave(), &after);
    EXPECT_EQ(after.c_lflag, before.c_lflag) << GetParam().what;
    EXPECT_EQ(after.c_iflag, before.c_iflag) << GetParam().what;
    // The last occurrences decide, as the cursor may have been hidden and shown several times: the
    // final word must be to show it.
    const std::size_t hidden = out.rfind("\x1b[?25l");
    const std::size_t shown = out.rfind("\x1b[?25h");
    ASSERT_NE(shown, std::string::npos) << GetParam().what;
    EXPECT_TRUE(hidden == std::string::npos || shown > hidden) << GetParam().what;
    EXPECT_TRUE(contains(out, "\x1b[?1003l")) << GetParam().what;
    EXPECT_TRUE(contains(out, "\x1b[?1002l")) << GetParam().what;
    EXPECT_GT(out.rfind("\x1b[?1049l"), out.rfind("\x1b[?1049h")) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Endings, CursesRestore,
                         ::testing::Values(Ending{"SIGTERM", SIGTERM}, Ending{"SIGHUP", SIGHUP},
                                           Ending{"SIGSEGV", SIGSEGV}, Ending{"SIGABRT", SIGABRT},
                                           Ending{"exit", 0}),
                         [](const auto& info) { return std::string(info.param.what); });

// A terminal that hangs up while SIGHUP is ignored (started under nohup) ends the program
// instead of leaving it to poll a dead terminal for ever.
TEST(CursesTerminal, AHangUpEndsTheProgramEvenWithSigHupIgnored) {
    // Held by pointer so that the parent can drop it at a chosen moment. A pty hangs up only when
    // the last descriptor of its master side is closed, so the child closes its inherited copy as
    // well.
    auto pty = std::make_unique<Pty>();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGHUP, SIG_IGN);
        ::alarm(10); // a spin would end by SIGALRM
        ::close(pty->master());
        CursesTerminal t(on(*pty, "xterm-256color"));
        RealClock clock;
        // There is no way out of this loop: the process has to be ended from within wait(), or the
        // alarm ends it and the exit check fails.
        for (;;) t.wait(clock, std::nullopt);
    }
    pty->take();
    pty.reset(); // the terminal goes away
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    // The shell's convention for an end by signal: 128 + 1 = 129.
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGHUP);
}

// ---------------------------------------------------------------- signals

// A fatal signal reaches the handler installed before the terminal was taken (a sanitizer's,
// say), after the terminal has been given back.
TEST(CursesSignals, AFatalSignalGoesOnToTheHandlerThatWasThereBefore) {
    Pty pty;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Installed before the terminal is made, so it is the handler the terminal finds and has
        // to pass the signal on to. Exit code 7 shows that it ran, 3 that the signal was survived.
        struct sigaction sa{};
        sa.sa_handler = [](int) { ::_exit(7); };
        ::sigaction(SIGTERM, &sa, nullptr);
        auto* t = new CursesTerminal(on(pty, "xterm-256color"));
        Screen s;
        t->present(s.frame);
        ::raise(SIGTERM);
        std::exit(3);
    }
    std::string out;
    int status = 0;
    for (int i = 0; i < 500 && ::waitpid(child, &status, WNOHANG) == 0; ++i) out += pty.take(10);
    out += pty.take();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);
    EXPECT_GT(out.rfind("\x1b[?1049l"), out.rfind("\x1b[?1049h")) << "given back first";
}

// Ending the terminal puts back the handlers it replaced, but one that was installed over
// ours since stays.
TEST(CursesSignals, EndingPutsBackOnlyHandlersStillOurs) {
    // SIGHUP stands for a handler nobody touches while the terminal lives, SIGQUIT for one that is
    // replaced in that time. Both settings are noted first for the comparison, and SIGQUIT's also
    // to put it back for the tests that follow.
    struct sigaction found[2]{};
    ::sigaction(SIGHUP, nullptr, &found[0]);
    ::sigaction(SIGQUIT, nullptr, &found[1]);
    // Captures nothing, so it converts to a plain function pointer that can be installed and later
    // compared.
    const auto later = [](int) {};
    {
        Pty pty;
        CursesTerminal t(on(pty, "xterm-256color"));
        struct sigaction sa{};
        sa.sa_handler = later;
        ::sigaction(SIGQUIT, &sa, nullptr);
    }
    struct sigaction now[2]{};
    ::sigaction(SIGHUP, nullptr, &now[0]);
    ::sigaction(SIGQUIT, nullptr, &now[1]);
    EXPECT_EQ(now[0].sa_handler, found[0].sa_handler);
    EXPECT_EQ(now[1].sa_handler, static_cast<void (*)(int)>(later));
    ::sigaction(SIGQUIT, &found[1], nullptr);
}

// Input and output on different terminals: each gets its own modes back.
TEST(CursesSignals, ModesComeBackOnTheDescriptorTheyWereTakenFrom) {
    // With one pty for both, a mode put back through the wrong descriptor would go unnoticed; here
    // it would leave `in` changed.
    Pty in, out;
    termios before{};
    ::tcgetattr(in.slave(), &before);
    CursesOptions o;
    o.in_fd = in.slave();
    o.out_fd = out.slave();
    o.term = "xterm-256color";
    CursesTerminal t(o);
    termios taken{};
    ::tcgetattr(in.slave(), &taken);
    EXPECT_NE(taken.c_iflag, before.c_iflag) << "flow control is off while the program runs";
    // Called while the terminal object is still alive, because a signal handler cannot count on
    // destructors to run.
    guard::restoreNow(); // as a fatal signal's handler does
    termios after{};
    ::tcgetattr(in.slave(), &after);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
}

TEST(CursesTerminal, StoppedAndContinuedTakesTheTerminalAgain) {
    Pty pty;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CursesTerminal t(on(pty, "xterm-256color"));
        Screen s;
        t.present(s.frame);
        ::raise(SIGTSTP);
        // Reached only after SIGCONT, since the raise above stops the process. The short wait
        // gives the terminal the chance to notice that it was continued and to set its modes
        // again.
        RealClock clock;
        t.wait(clock, clock.now() + 50'000);
        termios mode{};
        ::tcgetattr(pty.slave(), &mode);
        // Reports through the exit code, 0 for raw, and leaves without running destructors, so the
        // terminal is not given back on the way.
        std::_Exit(mode.c_lflag & ICANON ? 1 : 0);
    }
    int status = 0;
    std::string out;
    // WUNTRACED makes waitpid() report a child that has stopped; without it only an end would
    // count, and the loop would run out.
    for (int i = 0; i < 500 && ::waitpid(child, &status, WUNTRACED | WNOHANG) == 0; ++i) out += pty.take(10);
    ASSERT_TRUE(WIFSTOPPED(status));
    termios mode{};
    ::tcgetattr(pty.slave(), &mode);
    EXPECT_TRUE(mode.c_lflag & ICANON); // the shell gets a usable terminal while it is stopped
    out += pty.take();
    EXPECT_TRUE(contains(out, "\x1b[?1049l"));
    ::kill(child, SIGCONT);
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0); // raw again after continuing
    EXPECT_TRUE(contains(pty.take(), "\x1b[?1049h"));
}

} // namespace
} // namespace qx::host
