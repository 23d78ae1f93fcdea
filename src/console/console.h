#pragma once
// Console services: the screen, the keyboard with its hot keys, the mouse with the interface
// state block, the idle timeout and the on-screen clock. The shell calls them by name, as
// free functions working on the console that is current (see ConsoleScope).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

class Machine;

// ---------------------------------------------------------------- screen
void PRINT(int row, int col, std::string_view text, int attr = -1, int count = -1);
void SCROLL();
void SCROLL(int top, int left, int bottom, int right, int lines = 0, int attr = -1,
            std::string_view fill = " ");
void CLS(int attr = -1, std::string_view fill = " ");
// frame: nullopt when the argument is left out; an empty text also keeps the previous frame.
void BOX(int top, int left, int bottom, int right, std::optional<std::string_view> frame = std::nullopt,
         int attr = -1);
void BOX(int top, int left, int bottom, int right, std::optional<std::string_view> frame, int attr,
         int shadowPos, int shadowAttr);
std::string SAVESCREEN();
std::string SAVESCREEN(int top, int left, int bottom, int right);
std::string SAVESCREEN(int top, int left, int bottom, int right, const std::string& image);
void RESTSCREEN(const std::string& buffer);
void RESTSCREEN(int top, int left, int bottom, int right, const std::string& buffer);
void SETATTR(int top, int left, int bottom, int right, int attr, std::string_view ch = "");
void VREPLICATE(int row, int col, std::string_view text, int count, int attr = -1);
int STANDARD();
int STANDARD(int attr);
int ENHANCED();
int ENHANCED(int attr);
int ROLOC(int attr);
void BLINKBIT(bool blink);
int MAXROW();
int MAXCOL();
int VIDTYPE();
void SETMODE(int mode);
int CSRTOP();
int CSRBOT();
void CSRSET(int top, int bottom);
void CSROFF();
void CSRON();
bool ISCURSOR();
// The hardware cursor's position on the active page (the BIOS cursor services).
void CSRPUT(int row, int col);
int CSRROW();
int CSRCOL();

// ---------------------------------------------------------------- keyboard
// A hot-key procedure receives the name of the procedure that was running, its position
// number and the name of the input field being read (empty when none).
using HotKeyProc = std::function<void(const std::string& proc, int line, const std::string& var)>;

int WAITKEY();          // one poll
int WAITKEY(int ticks); // 0: until a key; n > 0: at most n ticks
int INKEY();
int LASTKEY();
void PUTKEY(int code);
int KBDSTAT();
bool KBDSTAT(int mask);
bool KEYSTAT();
bool KEYSTAT(bool on);
void INSTEXT(int row, int col, std::string_view text, int attr = -1);
void BLANKTEXT(std::string_view ch);
std::string FKEY(int n);
void SETFKEY(int n, std::string_view text); // assigns a function-key text (1 to 48)
int READS(int row, int col, std::string& text, int attr = 0, std::string_view condition = "");
void TONE(int frequency, int duration);
// Binds a key code to a procedure (an empty procedure removes the binding); returns the
// binding it replaces, so that callers can put it back as they found it.
HotKeyProc SETKEY(int code, HotKeyProc proc);
HotKeyProc GETKEY(int code);
// The keyboard fill: delivered before the type-ahead queue, ";" read as Enter. Setting it
// first throws away every key typed ahead.
void KEYBOARD(std::string_view text);
// Adds a key code at the write end of the type-ahead queue; false when the queue is full.
bool TYPEAHEAD(int code);
// The blocking read used by READS and M_INBUTTON: waits for a key, runs hot keys.
int READKEY();
// What the key poll passes to a hot-key procedure.
void SETPROCINFO(std::string_view proc, int line, std::string_view var);
// The insert mode shared by the editors.
bool INSMODE();
void SETINSMODE(bool on);

// ---------------------------------------------------------------- mouse and interface state
bool ISMOUSE();
void MOUSE(bool on);
int M_ROW();
int M_COL();
void M_CSRPUT(int row, int col);
bool M_REGION(int top, int left, int bottom, int right);
int M_AREGION(const std::vector<int>& tops, const std::vector<int>& lefts, const std::vector<int>& bottoms,
              const std::vector<int>& rights);
void M_CSRON();
void M_CSROFF();
bool M_ISCURSOR();
bool ISBUTTON(int button);
bool ISBUTTON_(int button); // _ISBUTTON: the button state alone, without a key poll
void M_WAIT(int button = 0);
int M_INBUTTON(int button);
// Presses of a button since the last question (the driver's press count) and the cell of the
// last one; no presses and cell -1, -1 without a mouse. A click's press and release can reach
// the program together, before a wait sees the button down: waits that react to a press
// count presses here instead of looking at the button state alone.
struct ButtonPresses {
    int count = 0;
    int row = -1, col = -1;
};
ButtonPresses M_PRESSES(int button);
int M_MOVEMENT();
void MOUSETRAP(int kind, int key);
void MOUSETRAP(int kind, int up, int down, int left, int right);
void M_TRAPNEW();
void M_TRAPSET();
void M_TRAPFREE();
int M_DATA(int n);
int M_DATA(int n, int value);
std::string M_DATASAVE();
void M_DATAREST(const std::string& block);
std::string M_TITLE();
std::string M_TITLE(std::string_view text);
std::string M_FRAME();
std::string M_FRAME(std::string_view text);
// Motion counters reset, as the driver's function 0Bh does when read (the pick list's resize).
void M_RESETMOTION();

// ---------------------------------------------------------------- idle timeout and clock
std::string TIMEOUT();
std::string TIMEOUT(std::uint32_t ticks, std::string_view text);
std::string TIMEOUT(std::uint32_t ticks, std::string_view text, int key);
bool CLOCK12();
bool CLOCK12(int row, int col, int attr = -1);
void UNCLOCK12();
// Evaluates an expression text ("blkscreen()") through the machine's expression calls.
int EVALUATE(std::string_view text);

// ---------------------------------------------------------------- start and end
struct ConsoleState;
class HelperScreenScope;

// Makes a console current for the free functions above, with a state of its own: start-up on
// construction (adapter detection, vectors recorded, interface registers to their defaults,
// mouse reset) and the end steps on destruction (vectors put back, mouse events off, pointer
// hidden), after which the console that was current before is current again. Scopes end in
// the reverse order of their start; tests make a fresh one per case.
class ConsoleScope {
public:
    explicit ConsoleScope(Machine& machine);
    ~ConsoleScope();
    ConsoleScope(const ConsoleScope&) = delete;
    ConsoleScope& operator=(const ConsoleScope&) = delete;

private:
    std::unique_ptr<ConsoleState> state_;
    ConsoleState* previous_;
    std::unique_ptr<HelperScreenScope> helpers_;
};

Machine& machine(); // the machine of the current console

} // namespace qx
