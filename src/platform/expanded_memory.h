#pragma once
// The expanded-memory manager (INT 67h, LIM style) over host memory: logical pages of 16 KB
// mapped into the four physical pages of the page frame at D000h. The manager's device
// header with the name "EMMXXXX0" sits at offset 0 of the segment its vector points into,
// where programs look for it.
#include <cstdint>

namespace qx {

class Machine;

namespace ems {
constexpr std::uint16_t kFrameSegment = 0xD000;
constexpr std::uint16_t kDriverSegment = 0x0600; // the driver, loaded below the DOS arena
constexpr int kPhysicalPages = 4;
constexpr std::uint32_t kPageBytes = 16 * 1024;
constexpr int kHandles = 255;
constexpr std::uint16_t kUnmap = 0xFFFF; // logical page of function 44h that unmaps
constexpr std::uint8_t kMapBytes = 16;   // what function 4Eh saves: handle and page per frame page
// The device name programs test for, at offset 10 of the segment INT 67h points into.
constexpr char kDeviceName[] = "EMMXXXX0";
constexpr std::uint16_t kDeviceNameOffset = 10;

// Status codes in AH.
constexpr std::uint8_t kOk = 0x00;
constexpr std::uint8_t kInvalidHandle = 0x83;
constexpr std::uint8_t kUnknownFunction = 0x84;
constexpr std::uint8_t kNoHandles = 0x85;
constexpr std::uint8_t kTooFewTotal = 0x87;
constexpr std::uint8_t kTooFewFree = 0x88;
constexpr std::uint8_t kZeroPages = 0x89;
constexpr std::uint8_t kLogicalOutOfRange = 0x8A;
constexpr std::uint8_t kPhysicalOutOfRange = 0x8B;
constexpr std::uint8_t kInvalidSubfunction = 0x8F;
} // namespace ems

// Installs the manager with `pages` logical pages, answering `version` (BCD, 40h = 4.0) to
// function 46h, and points INT 67h at it.
void installExpandedMemory(Machine& m, int pages, std::uint8_t version);

} // namespace qx
