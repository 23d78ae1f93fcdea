// Stores into video memory. On a colour adapter with snow avoidance on, a store is made only
// at the start of a retrace, when the adapter does not read the buffer.
#include "console/console.h"
#include "console/internal.h"
#include "console/screen_internal.h"
#include "platform/bda.h"
#include "platform/machine.h"

namespace qx::screen {

namespace {

constexpr std::uint16_t kStatusPort = 0x3DA;
constexpr std::uint8_t kHorizontalRetrace = 0x01;
constexpr std::uint8_t kVerticalRetrace = 0x08;
constexpr std::uint8_t kVideoEnable = 0x08; // mode control bit: display on
constexpr int kMaxPortReads = 1000;

bool snow() { return videoState().snow != 0; }

// Waits while the bit is set, then until it is set: the start of a retrace.
void waitForRetraceStart(std::uint16_t port, std::uint8_t bit) {
    Machine& m = machine();
    for (int i = 0; i < kMaxPortReads && (m.in(port) & bit); ++i) {
    }
    for (int i = 0; i < kMaxPortReads && !(m.in(port) & bit); ++i) {
    }
}

} // namespace

void waitHorizontalRetrace() { waitForRetraceStart(kStatusPort, kHorizontalRetrace); }

void waitVerticalRetrace() {
    const std::uint16_t port = static_cast<std::uint16_t>(machine().rw(bda::kCrtcBase) + 6);
    waitForRetraceStart(port, kVerticalRetrace);
}

bool storesWait() { return snow(); }

void storeCell(std::uint32_t addr, std::uint8_t ch, std::uint8_t attr) {
    Machine& m = machine();
    if (snow()) waitHorizontalRetrace();
    m.wb(addr, ch);
    m.wb(addr + 1, attr);
}

void storeAttr(std::uint32_t addr, std::uint8_t attr) {
    if (snow()) waitHorizontalRetrace();
    machine().wb(addr + 1, attr);
}

void storeRun(std::uint32_t addr, int count, std::uint8_t ch, std::uint8_t attr) {
    if (count <= 0) return;
    Machine& m = machine();
    if (snow()) waitVerticalRetrace();
    for (int i = 0; i < count; ++i) {
        m.wb(addr + 2u * static_cast<std::uint32_t>(i), ch);
        m.wb(addr + 2u * static_cast<std::uint32_t>(i) + 1, attr);
    }
}

// The mode control value is taken from the BIOS data area, so the blink setting survives.
void displayOff() {
    Machine& m = machine();
    const auto port = static_cast<std::uint16_t>(m.rw(bda::kCrtcBase) + 4);
    m.out(port, static_cast<std::uint8_t>(m.rb(bda::kModeSelect) & ~kVideoEnable));
}

void displayOn() {
    Machine& m = machine();
    const auto port = static_cast<std::uint16_t>(m.rw(bda::kCrtcBase) + 4);
    m.out(port, static_cast<std::uint8_t>(m.rb(bda::kModeSelect) | kVideoEnable));
}

} // namespace qx::screen
