#pragma once
// Scopes that put back the console state they change, as BindingsTaken does for hot keys: the
// interface registers (some or the whole block), the standard and enhanced colours, the window
// title, the text cursor, the mouse pointer and trap, and the screen. Each keeps what it finds when it begins, may set a
// new value, and puts back what it kept when it ends, however the scope is left.
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qx {

struct RegisterValue {
    int reg;
    int value;
};

class RegistersKept {
public:
    explicit RegistersKept(std::initializer_list<int> registers);
    // Keeps the registers and sets each to its value.
    explicit RegistersKept(std::initializer_list<RegisterValue> values);
    ~RegistersKept();
    RegistersKept(const RegistersKept&) = delete;
    RegistersKept& operator=(const RegistersKept&) = delete;

private:
    std::vector<RegisterValue> kept_;
};

// The whole interface state block: every register, the title and the frame.
class InterfaceKept {
public:
    InterfaceKept();
    ~InterfaceKept();
    InterfaceKept(const InterfaceKept&) = delete;
    InterfaceKept& operator=(const InterfaceKept&) = delete;

private:
    std::string block_;
};

class ColoursKept {
public:
    ColoursKept();
    // Keeps the colours and sets these.
    ColoursKept(int standard, int enhanced);
    ~ColoursKept();
    ColoursKept(const ColoursKept&) = delete;
    ColoursKept& operator=(const ColoursKept&) = delete;

private:
    int standard_, enhanced_;
};

class TitleKept {
public:
    TitleKept();
    // Keeps the title and sets this one.
    explicit TitleKept(const std::string& title);
    ~TitleKept();
    TitleKept(const TitleKept&) = delete;
    TitleKept& operator=(const TitleKept&) = delete;

private:
    std::string title_;
};

// The text cursor (shown or hidden, place and shape) of an interrupted wait, which may be
// reading a field: a DOS run or an editor leaves it otherwise.
class TextCursorKept {
public:
    TextCursorKept();
    ~TextCursorKept();
    TextCursorKept(const TextCursorKept&) = delete;
    TextCursorKept& operator=(const TextCursorKept&) = delete;

private:
    bool shown_;
    int row_, col_, top_, bottom_;
};

// Hides the mouse pointer when it is shown, and shows it again at the end.
class PointerHidden {
public:
    PointerHidden();
    ~PointerHidden();
    PointerHidden(const PointerHidden&) = delete;
    PointerHidden& operator=(const PointerHidden&) = delete;

private:
    bool shown_;
};

// Holds an active mouse trap off while a box opened over a wait is up, so the click that
// closes the box is not turned into a key for the screen underneath; at the end the trap
// comes back and whatever was typed ahead meanwhile is thrown away.
class TrapPaused {
public:
    TrapPaused();
    ~TrapPaused();
    TrapPaused(const TrapPaused&) = delete;
    TrapPaused& operator=(const TrapPaused&) = delete;

private:
    struct Held;
    std::unique_ptr<Held> held_;
};

// The whole screen, or a rectangle of it, drawn again at the end.
class ScreenKept {
public:
    ScreenKept();
    ScreenKept(int top, int left, int bottom, int right);
    ~ScreenKept();
    ScreenKept(const ScreenKept&) = delete;
    ScreenKept& operator=(const ScreenKept&) = delete;

private:
    struct Area {
        int top, left, bottom, right;
    };
    std::optional<Area> area_;
    std::string cells_;
};

} // namespace qx
