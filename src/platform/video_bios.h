#pragma once
// INT 10h and INT 11h of the emulated PC: video modes, cursor, blink and the adapter's
// identification answers, with the geometry kept in the BIOS data area.
#include <cstdint>
#include <optional>

#include "platform/settings.h"

namespace qx {

class Machine;

class VideoBios {
public:
    explicit VideoBios(Machine& m);

    void setMode(std::uint8_t mode);                                // 00h
    void setCursorShape(std::uint8_t start, std::uint8_t end);       // 01h
    void setCursorPos(std::uint8_t page, std::uint8_t row, std::uint8_t col); // 02h
    struct Cursor { std::uint8_t row, col, start, end; };
    Cursor cursor(std::uint8_t page) const;                          // 03h
    struct ModeInfo { std::uint8_t mode, columns, page; };
    ModeInfo modeInfo() const;                                       // 0Fh
    void setBlink(bool blink);                                       // 1003h
    // 1A00h: the active display code, or nothing when this BIOS does not answer.
    std::optional<std::uint8_t> displayCombination() const;
    // 12h / BL=10h: true when an EGA or VGA BIOS answers.
    bool egaInformation() const;
    void selectScanLines(int lines);                                 // 12h / BL=30h
    void loadFont8x8();                                              // 11h / AL=12h
    void alternatePrintScreen() {}                                   // 12h / BL=20h
    std::uint16_t equipmentList() const;                             // INT 11h

    // Geometry as the BIOS keeps it.
    int rows() const;
    int columns() const;
    std::uint16_t segment() const; // B000h for mode 7, else B800h
    bool blink() const { return blink_; }
    bool mono() const;
    int charHeight() const;
    Adapter adapter() const { return adapter_; }
    bool canShow(std::uint8_t mode) const;

private:
    void resetCrtc(std::uint8_t mode, int rows, int cols, int charHeight);
    Machine& m_;
    Adapter adapter_;
    int scan_lines_;
    bool blink_ = true;
};

} // namespace qx
