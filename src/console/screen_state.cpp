// The video() state record: adapter detection through the video() BIOS and the geometry of the
// current mode, refreshed at start-up and after every mode change.
#include <cstdint>

#include "console/console.h"
#include "console/console_state.h"
#include "console/internal.h"
#include "console/screen_internal.h"
#include "platform/bda.h"
#include "platform/machine.h"
#include "platform/video_bios.h"

namespace qx {

namespace {

VideoState& video() { return consoleState().video; }

// Active display code of the display combination answer to adapter type.
std::int16_t typeOfDisplayCode(std::uint8_t code) {
    switch (code) {
    case 0x01: return 0;
    case 0x02: return 1;
    case 0x04: return 2;
    case 0x07:
    case 0x08: return 3;
    case 0x0A:
    case 0x0B:
    case 0x0C: return 4;
    case 0x06: return 5;
    default: return -1; // FFh and every code not listed
    }
}

std::int16_t detectAdapter(Machine& m) {
    VideoBios& bios = m.video();
    if (const auto code = bios.displayCombination()) return typeOfDisplayCode(*code);
    if (bios.egaInformation()) return 2;
    return bios.modeInfo().mode == 7 ? 0 : 1;
}

} // namespace

const VideoState& videoState() { return video(); }

std::uint32_t cellAddress(int row, int col) {
    return linear(video().segment, video().page_offset) + static_cast<std::uint32_t>(row * video().bytes_per_row + col * 2);
}

namespace screen {

void refreshVideoState() {
    Machine& m = machine();
    VideoState v;
    v.adapter = detectAdapter(m);
    // Bits 4-5 of the equipment list equal to 11b: an 80-column monochrome display.
    v.colour = (m.video().equipmentList() & 0x30) == 0x30 ? 0 : 1;
    const auto info = m.video().modeInfo();
    v.bios_mode = info.mode;
    v.active_page = info.page;
    v.columns = info.columns;
    v.page_offset = m.rw(bda::kPageOffset);
    v.rows = 25;
    v.char_height = v.adapter == 0 ? 14 : 8;
    // Types compare unsigned, so an unrecognised adapter (-1) reads the EGA data area too.
    if (static_cast<std::uint16_t>(v.adapter) >= 2) {
        v.rows = static_cast<std::uint16_t>(m.rb(bda::kRowsMinus1) + 1);
        v.columns = m.rw(bda::kColumns);
        v.char_height = m.rw(bda::kCharHeight);
    }
    v.segment = v.colour ? 0xB800 : 0xB000;
    v.bytes_per_row = static_cast<std::uint16_t>(v.columns * 2);
    v.page_bytes = static_cast<std::uint16_t>(v.rows * v.columns * 2);
    v.mouse_cell_width = (v.columns >= 81 || v.rows >= 51 || v.columns == 40) ? 16 : 8;
    v.max_row = static_cast<std::uint16_t>(v.rows - 1);
    v.max_col = static_cast<std::uint16_t>(v.columns - 1);
    v.snow = (m.settings().snow_avoidance && v.colour) ? 1 : 0;
    video() = v;
}

void startup() {
    refreshVideoState();
    resetCursorState();
}

std::uint32_t pageBase() { return linear(video().segment, video().page_offset); }
long pageCells() { return static_cast<long>(video().rows) * video().columns; }
int columns() { return video().columns; }

} // namespace screen

int MAXROW() { return video().max_row; }
int MAXCOL() { return video().max_col; }
int VIDTYPE() { return video().adapter; }

} // namespace qx
