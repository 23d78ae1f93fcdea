// Video mode changes (including the 43- and 50-line modes built from mode 3 with the 8 x 8
// font) and the meaning of attribute bit 7.
#include <cstdint>

#include "console/console.h"
#include "console/internal.h"
#include "console/screen_internal.h"
#include "platform/bda.h"
#include "platform/machine.h"
#include "platform/video_bios.h"

namespace qx {

namespace {

constexpr std::uint8_t kBlinkBit = 0x20; // mode control register: blink enable

// Adapter types compare unsigned, so "not recognised" (-1) takes the highest types' branches.
std::uint16_t adapterType() { return static_cast<std::uint16_t>(VIDTYPE()); }

// Returns false when the adapter cannot show the mode and nothing was set.
bool setBiosMode(int mode) {
    VideoBios& bios = machine().video();
    const std::uint16_t type = adapterType();
    switch (mode & 0xFF) {
    case 43:
        if (type < 2) return false;
        if (type >= 3) {
            screen::waitVerticalRetrace();
            bios.selectScanLines(350);
        }
        bios.setMode(3);
        screen::waitVerticalRetrace();
        bios.loadFont8x8();
        bios.alternatePrintScreen();
        return true;
    case 50:
        if (type < 3) return false;
        screen::waitVerticalRetrace();
        bios.selectScanLines(400);
        bios.setMode(3);
        screen::waitVerticalRetrace();
        bios.loadFont8x8();
        return true;
    default: bios.setMode(static_cast<std::uint8_t>(mode)); return true;
    }
}

} // namespace

void SETMODE(int mode) {
    if (VIDTYPE() == 0) return; // a monochrome adapter has one mode
    if (!setBiosMode(mode)) return;
    screen::refreshVideoState();
    interfaceModeChanged();
    const VideoState& v = videoState();
    if (v.adapter == 0) screen::setCursorShape(12, 13);
    else if (v.adapter == 2 && v.rows != 25) screen::setCursorShape(6, 0);
    else screen::setCursorShape(6, 7);
    CSRPUT(0, 0);
    CSRON();
    M_CSROFF();
}

void BLINKBIT(bool blink) {
    Machine& m = machine();
    if (static_cast<std::uint16_t>(VIDTYPE()) >= 2) {
        m.video().setBlink(blink);
        return;
    }
    std::uint8_t sel = m.rb(bda::kModeSelect);
    sel = blink ? static_cast<std::uint8_t>(sel | kBlinkBit) : static_cast<std::uint8_t>(sel & ~kBlinkBit);
    m.out(static_cast<std::uint16_t>(m.rw(bda::kCrtcBase) + 4), sel);
    m.wb(bda::kModeSelect, sel);
}

} // namespace qx
