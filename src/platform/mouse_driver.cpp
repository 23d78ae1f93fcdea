/*
 * Keeps the state behind INT 33h: position, limits, buttons, press counts, motion and the text
 * pointer. The machine's pump feeds terminal reports to onHostMouse, which updates this state
 * before it calls the program's handler. The queries state, pressData and motion run idleQuery
 * first, so they may sleep, take new reports and run that handler before they answer. The machine
 * reads the pointer cell and masks when it renders.
 */
#include "platform/mouse_driver.h"

#include <algorithm>

#include "platform/machine.h"
#include "platform/video_bios.h"

namespace qx {

MouseDriver::MouseDriver(Machine& m) : m_(m) { reset(); }

int MouseDriver::cellWidth() const {
    const int cols = m_.video().columns();
    const int rows = m_.video().rows();
    // 80 by 25 gives 8 units a column, while 40 columns give 16, so column 39 there is at 624.
    return (cols >= 81 || rows >= 51 || cols == 40) ? 16 : 8;
}

int MouseDriver::reset() {
    if (show_count_ == 0) m_.terminal().trackMotion(false);
    show_count_ = -1;
    min_x_ = 0;
    max_x_ = (m_.video().columns() - 1) * cellWidth();
    min_y_ = 0;
    max_y_ = (m_.video().rows() - 1) * 8;
    // Centres the pointer on a cell boundary: in 80 by 25, 632 / 2 = 316 becomes 312, column 39.
    x_ = (max_x_ / 2) / cellWidth() * cellWidth();
    y_ = (max_y_ / 2) / 8 * 8;
    std::fill(std::begin(press_count_), std::end(press_count_), 0);
    mickey_x_ = mickey_y_ = 0;
    screen_mask_ = 0x77FF;
    cursor_mask_ = 0x7700;
    event_mask_ = 0;
    handler_ = nullptr;
    return 2;
}

void MouseDriver::showPointer() {
    // The count stops at 0, so extra shows are not saved up, but two hides need two shows.
    if (show_count_ < 0 && ++show_count_ == 0) m_.terminal().trackMotion(true);
}

void MouseDriver::hidePointer() {
    if (show_count_-- == 0) m_.terminal().trackMotion(false);
}

MouseDriver::State MouseDriver::state() {
    m_.idleQuery();
    return {x_, y_, buttons_};
}

void MouseDriver::setPosition(int x, int y) {
    x_ = x;
    y_ = y;
    clampPosition();
}

MouseDriver::Press MouseDriver::pressData(int button) {
    m_.idleQuery();
    Press p;
    if (button < 0 || button > 2) return p;
    p.count = press_count_[button];
    p.x = press_at_[button].x;
    p.y = press_at_[button].y;
    p.buttons = buttons_;
    // Reading clears the count; the place of the last press stays for the next call.
    press_count_[button] = 0;
    return p;
}

void MouseDriver::setHorizontalLimits(int min, int max) {
    // Sorted because std::clamp requires that the lower bound not exceed the upper.
    min_x_ = std::min(min, max);
    max_x_ = std::max(min, max);
    clampPosition();
}

void MouseDriver::setVerticalLimits(int min, int max) {
    min_y_ = std::min(min, max);
    max_y_ = std::max(min, max);
    clampPosition();
}

void MouseDriver::setTextPointer(int type, std::uint16_t screenMask, std::uint16_t cursorMask) {
    if (type != 0) return; // only the software text pointer is offered
    screen_mask_ = screenMask;
    cursor_mask_ = cursorMask;
}

MouseDriver::Motion MouseDriver::motion() {
    m_.idleQuery();
    return motionCounters();
}

MouseDriver::Motion MouseDriver::motionCounters() {
    Motion mo{mickey_x_, mickey_y_};
    mickey_x_ = mickey_y_ = 0;
    return mo;
}

void MouseDriver::setEventHandler(std::uint16_t mask, Handler handler) {
    event_mask_ = mask;
    handler_ = std::move(handler);
}

MouseDriver::EventHook MouseDriver::exchangeEventHandler(EventHook hook) {
    EventHook old{event_mask_, std::move(handler_)};
    event_mask_ = hook.mask;
    handler_ = std::move(hook.handler);
    return old;
}

void MouseDriver::clampPosition() {
    x_ = std::clamp(x_, min_x_, max_x_);
    y_ = std::clamp(y_, min_y_, max_y_);
}

void MouseDriver::onHostMouse(const host::MouseInput& in) {
    const int oldX = x_, oldY = y_;
    x_ = in.col * cellWidth();
    y_ = in.row * 8;
    clampPosition();
    std::uint16_t events = 0;
    // Measured after clamping, so pushing against a limit adds no motion.
    if (x_ != oldX || y_ != oldY) {
        events |= 0x01;
        mickey_x_ += x_ - oldX;
        mickey_y_ += y_ - oldY;
    }
    const std::uint8_t old = buttons_;
    buttons_ = in.buttons & 0x07;
    // Driver button numbers: 0 left, 1 right, 2 middle; event bits press 1/3/5, release 2/4/6.
    for (int b = 0; b < 3; ++b) {
        const std::uint8_t bit = static_cast<std::uint8_t>(1 << b);
        if ((buttons_ & bit) && !(old & bit)) {
            ++press_count_[b];
            press_at_[b] = {x_, y_, buttons_};
            // For the right button, b = 1, a press sets 0x08 and the release below sets 0x10.
            events |= static_cast<std::uint16_t>(1 << (1 + 2 * b));
        } else if (!(buttons_ & bit) && (old & bit)) {
            events |= static_cast<std::uint16_t>(1 << (2 + 2 * b));
        }
    }
    if (handler_ && (events & event_mask_)) {
        // Called through a copy, since the handler may replace handler_ while it runs.
        Handler h = handler_;
        h(static_cast<std::uint16_t>(events & event_mask_), State{x_, y_, buttons_});
    }
}

int MouseDriver::pointerRow() const { return show_count_ >= 0 ? y_ / 8 : -1; }
int MouseDriver::pointerCol() const { return show_count_ >= 0 ? x_ / cellWidth() : -1; }

} // namespace qx
