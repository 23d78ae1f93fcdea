#include "platform/video_bios.h"

#include "platform/bda.h"
#include "platform/machine.h"

namespace qx {

namespace {
constexpr std::uint8_t kMode132x43 = 0x54;
}

VideoBios::VideoBios(Machine& m) : m_(m), adapter_(m.settings().adapter) {
    switch (adapter_) {
    case Adapter::VGA:
    case Adapter::MCGA:
    case Adapter::Unrecognised: scan_lines_ = 400; break;
    case Adapter::EGA:
    case Adapter::MDA: scan_lines_ = 350; break;
    case Adapter::CGA: scan_lines_ = 200; break;
    }
    m_.ww(bda::kEquipment, equipmentList());
    setMode(mono() ? 7 : 3);
}

bool VideoBios::mono() const { return adapter_ == Adapter::MDA; }

std::uint16_t VideoBios::equipmentList() const {
    // Bits 4-5: initial video mode, 11b for an 80-column monochrome display, 10b for colour.
    // Bit 0: diskette drives present; bit 1: maths coprocessor.
    return static_cast<std::uint16_t>((mono() ? 0x30 : 0x20) | 0x03);
}

bool VideoBios::canShow(std::uint8_t mode) const {
    switch (adapter_) {
    case Adapter::MDA: return mode == 7;
    case Adapter::CGA:
    case Adapter::MCGA: return mode <= 3;
    case Adapter::EGA: return mode <= 3 || mode == 7;
    case Adapter::VGA:
    case Adapter::Unrecognised: return mode <= 3 || mode == 7 || mode == kMode132x43;
    }
    return false;
}

void VideoBios::setMode(std::uint8_t mode) {
    mode &= 0x7F;
    if (!canShow(mode)) return;
    int cols = mode <= 1 ? 40 : mode == kMode132x43 ? 132 : 80;
    int rows = mode == kMode132x43 ? 43 : 25;
    int height = 8;
    if (mode == kMode132x43) height = 8;
    else if (adapter_ == Adapter::CGA) height = 8;
    else if (adapter_ == Adapter::MDA) height = 14;
    else height = scan_lines_ / 25;
    resetCrtc(mode, rows, cols, height);
}

void VideoBios::resetCrtc(std::uint8_t mode, int rows, int cols, int height) {
    m_.wb(bda::kVideoMode, mode);
    m_.ww(bda::kColumns, static_cast<std::uint16_t>(cols));
    m_.ww(bda::kPageSize, static_cast<std::uint16_t>(rows * cols * 2));
    m_.ww(bda::kPageOffset, 0);
    for (int p = 0; p < 8; ++p) m_.ww(bda::kCursorPos + p * 2, 0);
    m_.wb(bda::kActivePage, 0);
    m_.ww(bda::kCrtcBase, mode == 7 ? 0x3B4 : 0x3D4);
    m_.wb(bda::kRowsMinus1, static_cast<std::uint8_t>(rows - 1));
    m_.ww(bda::kCharHeight, static_cast<std::uint16_t>(height));
    m_.wb(bda::kEgaMisc, 0x60);
    m_.wb(bda::kModeSelect, mode == 7 ? 0x29 : 0x29);
    blink_ = true;
    if (mode == 7) setCursorShape(11, 12);
    else setCursorShape(6, 7);
    // Clear the page to blanks in light grey on black.
    const std::uint32_t base = linear(segment(), 0);
    for (int i = 0; i < rows * cols; ++i) {
        m_.wb(base + i * 2, ' ');
        m_.wb(base + i * 2 + 1, 0x07);
    }
    m_.forceFullRedraw();
}

void VideoBios::setCursorShape(std::uint8_t start, std::uint8_t end) {
    m_.wb(bda::kCursorStart, start);
    m_.wb(bda::kCursorEnd, end);
}

void VideoBios::setCursorPos(std::uint8_t page, std::uint8_t row, std::uint8_t col) {
    m_.ww(bda::kCursorPos + (page & 7) * 2, static_cast<std::uint16_t>(row << 8 | col));
}

VideoBios::Cursor VideoBios::cursor(std::uint8_t page) const {
    const std::uint16_t pos = m_.rw(bda::kCursorPos + (page & 7) * 2);
    return {static_cast<std::uint8_t>(pos >> 8), static_cast<std::uint8_t>(pos & 0xFF),
            m_.rb(bda::kCursorStart), m_.rb(bda::kCursorEnd)};
}

VideoBios::ModeInfo VideoBios::modeInfo() const {
    return {m_.rb(bda::kVideoMode), static_cast<std::uint8_t>(m_.rw(bda::kColumns)), m_.rb(bda::kActivePage)};
}

void VideoBios::setBlink(bool blink) {
    blink_ = blink;
    std::uint8_t sel = m_.rb(bda::kModeSelect);
    sel = blink ? (sel | 0x20) : (sel & ~0x20);
    m_.wb(bda::kModeSelect, sel);
    m_.forceFullRedraw();
}

std::optional<std::uint8_t> VideoBios::displayCombination() const {
    switch (adapter_) {
    case Adapter::VGA: return 0x08;
    case Adapter::MCGA: return 0x0C;
    case Adapter::Unrecognised: return 0xFF;
    default: return std::nullopt;
    }
}

bool VideoBios::egaInformation() const { return adapter_ == Adapter::EGA || adapter_ == Adapter::VGA; }

void VideoBios::selectScanLines(int lines) {
    if (adapter_ != Adapter::VGA) return;
    if (lines == 200 || lines == 350 || lines == 400) scan_lines_ = lines;
}

void VideoBios::loadFont8x8() {
    if (adapter_ != Adapter::EGA && adapter_ != Adapter::VGA) return;
    const std::uint8_t mode = m_.rb(bda::kVideoMode);
    if (mode == 7 || mode == kMode132x43) return;
    const int rows = scan_lines_ / 8;
    const int cols = m_.rw(bda::kColumns);
    m_.wb(bda::kRowsMinus1, static_cast<std::uint8_t>(rows - 1));
    m_.ww(bda::kCharHeight, 8);
    m_.ww(bda::kPageSize, static_cast<std::uint16_t>(rows * cols * 2));
    const std::uint32_t base = linear(segment(), 0);
    for (int i = 25 * cols; i < rows * cols; ++i) {
        m_.wb(base + i * 2, ' ');
        m_.wb(base + i * 2 + 1, 0x07);
    }
    m_.forceFullRedraw();
}

int VideoBios::rows() const { return m_.rb(bda::kRowsMinus1) + 1; }
int VideoBios::columns() const { return m_.rw(bda::kColumns); }
int VideoBios::charHeight() const { return m_.rw(bda::kCharHeight); }
std::uint16_t VideoBios::segment() const { return m_.rb(bda::kVideoMode) == 7 ? 0xB000 : 0xB800; }

} // namespace qx
