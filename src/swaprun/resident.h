#pragma once
// The engine's resident part: everything that must survive while the shell's memory is away
// lives in these bytes, directly after the program segment prefix, addressed from the
// engine's own segment (PSP + 10h). The first paragraph after it is the resident limit.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/machine.h"
#include "platform/program_layout.h"

namespace qx::swaprun {

// The longest texts the resident part holds, without their NUL: the memory file's path and
// the command processor's.
constexpr std::size_t kMaxFilePath = 130;
constexpr std::size_t kMaxComspec = 79;

// Offsets within the resident segment.
namespace at {
// Code: the interrupt 21h hook and the critical-error handler run as native code; the
// dummy handler is a plain IRET.
constexpr std::uint16_t kHook21 = 0x0000;
constexpr std::uint16_t kCritical = 0x0010;
constexpr std::uint16_t kDummy = 0x0020;
// A marker that the defaults have been laid down (settings and action table persist).
constexpr std::uint16_t kMagic = 0x0030;      // 4 bytes
// Settings, one byte each (Setting order).
constexpr std::uint16_t kSettings = 0x0034;   // 6 bytes
constexpr std::uint16_t kExitRecord = 0x003A; // word
constexpr std::uint16_t kTermCount = 0x003C;  // word
constexpr std::uint16_t kTermSlots = 0x003E;  // 2 bytes, alternating
constexpr std::uint16_t kOld21 = 0x0040;      // far pointer
constexpr std::uint16_t kDosMajor = 0x0044;
constexpr std::uint16_t kState = 0x0045;      // State bits
constexpr std::uint16_t kStorage = 0x0046;    // Storage kind
constexpr std::uint16_t kPicMask = 0x0047;    // saved mask of port 21h
constexpr std::uint16_t kCallerDta = 0x0048;  // far pointer
constexpr std::uint16_t kVideoMode = 0x004C;
constexpr std::uint16_t kVideoCols = 0x004D;
constexpr std::uint16_t kVideoPage = 0x004E;
constexpr std::uint16_t kCursorRow = 0x004F;
constexpr std::uint16_t kCursorCol = 0x0050;
constexpr std::uint16_t kCursorTop = 0x0051;
constexpr std::uint16_t kCursorBot = 0x0052;
constexpr std::uint16_t kBannerRow = 0x0053;  // cursor saved under a banner
constexpr std::uint16_t kBannerCol = 0x0054;
constexpr std::uint16_t kDrive = 0x0055;      // current drive before the run (0 = A)
constexpr std::uint16_t kDirectory = 0x0056;  // "\" + 64 characters + NUL
constexpr std::uint16_t kFileHandle = 0x0098; // word: the open memory file
constexpr std::uint16_t kPspFields = 0x00A0;  // PSP 2Eh (4), 32h (2), 34h (4)
constexpr std::uint16_t kHandleCopy = 0x00AA; // 255 bytes
constexpr std::uint16_t kTail = 0x01B0;       // 128 bytes
constexpr std::uint16_t kComspec = 0x0230;    // 80 bytes with its NUL
constexpr std::uint16_t kExecBlock = 0x0280;  // 14 bytes: parameter block of 4B00h
constexpr std::uint16_t kFilePath = 0x0290;   // 131 bytes with its NUL
constexpr std::uint16_t kPrompt = 0x0320;     // the disk prompt, '$'-ended, drive letter inside
constexpr std::uint16_t kEmsHandle = 0x0390;
constexpr std::uint16_t kEmsFrame = 0x0392;
constexpr std::uint16_t kEmsPage = 0x0394;
constexpr std::uint16_t kEmsOffset = 0x0396;  // paragraphs within the page
constexpr std::uint16_t kEmsChunk = 0x0398;   // paragraphs of the last chunk
constexpr std::uint16_t kEmsMap = 0x03A0;     // 256 bytes
constexpr std::uint16_t kBlocks = 0x04A0;     // BlockTable: 16-byte header, 80 entries of 20
constexpr std::uint16_t kActions = 0x0AF0;    // 256 words
constexpr std::uint16_t kVectors = 0x0CF0;    // 255 far pointers
constexpr std::uint16_t kDta = 0x10F0;        // 128 bytes
constexpr std::uint16_t kMessage = 0x1170;    // a '$'-ended text for DOS to write (256)
constexpr std::uint16_t kRow0 = 0x1270;       // 80 cells under a banner
constexpr std::uint16_t kServerIds = 0x1310; // "TSRINT()" and "Zuvuza!" for the server
constexpr std::uint16_t kEnd = 0x1320;

// Each field ends at or before the start of the next: its bytes as the code uses them.
constexpr std::uint16_t kPromptBytes = 112; // the disk prompt: 108 characters with its '$'
constexpr bool endsBy(std::uint16_t field, std::size_t bytes, std::uint16_t next) { return field + bytes <= next; }
static_assert(endsBy(kHook21, 16, kCritical));
static_assert(endsBy(kCritical, 16, kDummy));
static_assert(endsBy(kDummy, 16, kMagic));
static_assert(endsBy(kMagic, 4, kSettings));
static_assert(endsBy(kSettings, 6, kExitRecord));
static_assert(endsBy(kExitRecord, 2, kTermCount));
static_assert(endsBy(kTermCount, 2, kTermSlots));
static_assert(endsBy(kTermSlots, 2, kOld21));
static_assert(endsBy(kOld21, 4, kDosMajor));
static_assert(endsBy(kDosMajor, 1, kState));
static_assert(endsBy(kState, 1, kStorage));
static_assert(endsBy(kStorage, 1, kPicMask));
static_assert(endsBy(kPicMask, 1, kCallerDta));
static_assert(endsBy(kCallerDta, 4, kVideoMode));
static_assert(endsBy(kVideoMode, 1, kVideoCols));
static_assert(endsBy(kVideoCols, 1, kVideoPage));
static_assert(endsBy(kVideoPage, 1, kCursorRow));
static_assert(endsBy(kCursorRow, 1, kCursorCol));
static_assert(endsBy(kCursorCol, 1, kCursorTop));
static_assert(endsBy(kCursorTop, 1, kCursorBot));
static_assert(endsBy(kCursorBot, 1, kBannerRow));
static_assert(endsBy(kBannerRow, 1, kBannerCol));
static_assert(endsBy(kBannerCol, 1, kDrive));
static_assert(endsBy(kDrive, 1, kDirectory));
static_assert(endsBy(kDirectory, 1 + 64 + 1, kFileHandle));
static_assert(endsBy(kFileHandle, 2, kPspFields));
static_assert(endsBy(kPspFields, 10, kHandleCopy));
static_assert(endsBy(kHandleCopy, 255, kTail));
static_assert(endsBy(kTail, 128, kComspec));
static_assert(endsBy(kComspec, kMaxComspec + 1, kExecBlock));
static_assert(endsBy(kExecBlock, 14, kFilePath));
static_assert(endsBy(kFilePath, kMaxFilePath + 1, kPrompt));
static_assert(endsBy(kPrompt, kPromptBytes, kEmsHandle));
static_assert(endsBy(kEmsHandle, 2, kEmsFrame));
static_assert(endsBy(kEmsFrame, 2, kEmsPage));
static_assert(endsBy(kEmsPage, 2, kEmsOffset));
static_assert(endsBy(kEmsOffset, 2, kEmsChunk));
static_assert(endsBy(kEmsChunk, 2, kEmsMap));
static_assert(endsBy(kEmsMap, 256, kBlocks));
static_assert(endsBy(kBlocks, 16 + 80 * 20, kActions));
static_assert(endsBy(kActions, 256 * 2, kVectors));
static_assert(endsBy(kVectors, 255 * 4, kDta));
static_assert(endsBy(kDta, 128, kMessage));
static_assert(endsBy(kMessage, 256, kRow0));
static_assert(endsBy(kRow0, 80 * 2, kServerIds));
static_assert(endsBy(kServerIds, 8 + 8, kEnd));
} // namespace at

constexpr std::uint16_t kResidentParagraphs = (at::kEnd + 15) / 16;
static_assert(kResidentParagraphs <= layout::kResidentEnd - layout::kResidentStart,
              "the resident part ends where the program's layout says, with its PSP under 8 KB");

enum class Setting : std::uint8_t { Server, Overwrite, SaveFree, RestoreDir, RestoreCursor, UseEms };
enum class Storage : std::uint8_t { None, Ems, Disk };
namespace state {
constexpr std::uint8_t kBanner = 0x01;   // a banner is on row 0
constexpr std::uint8_t kSaved = 0x02;    // memory was saved
constexpr std::uint8_t kMasked = 0x04;   // port 21h mask changed for vectors 0Bh/0Ch
constexpr std::uint8_t kWatched = 0x08;  // a watched vector changed
} // namespace state

// Byte access to the resident part of the running program.
class Resident {
public:
    Resident(Machine& m, std::uint16_t segment) : m_(m), seg_(segment) {}
    Machine& machine() const { return m_; }
    std::uint16_t segment() const { return seg_; }
    // The first paragraph that may be saved and overwritten.
    std::uint16_t limit() const { return static_cast<std::uint16_t>(seg_ + kResidentParagraphs); }
    FarPtr far(std::uint16_t off) const { return {seg_, off}; }

    std::uint8_t b(std::uint16_t off) const { return m_.rb(linear(seg_, off)); }
    void setB(std::uint16_t off, std::uint8_t v) { m_.wb(linear(seg_, off), v); }
    std::uint16_t w(std::uint16_t off) const { return m_.rw(linear(seg_, off)); }
    void setW(std::uint16_t off, std::uint16_t v) { m_.ww(linear(seg_, off), v); }
    FarPtr ptr(std::uint16_t off) const { return {w(off + 2), w(off)}; }
    void setPtr(std::uint16_t off, FarPtr p) { setW(off, p.off), setW(off + 2, p.seg); }
    // A NUL-ended text.
    std::string text(std::uint16_t off, std::size_t max) const;
    void setText(std::uint16_t off, std::string_view s); // writes s and a NUL

    bool setting(Setting s) const { return b(at::kSettings + static_cast<int>(s)) != 0; }
    void setSetting(Setting s, bool on) { setB(at::kSettings + static_cast<int>(s), on ? 1 : 0); }
    bool has(std::uint8_t bit) const { return (b(at::kState) & bit) != 0; }
    void mark(std::uint8_t bit, bool on = true) {
        setB(at::kState, static_cast<std::uint8_t>(on ? b(at::kState) | bit : b(at::kState) & ~bit));
    }
    Storage storage() const { return static_cast<Storage>(b(at::kStorage)); }
    void setStorage(Storage s) { setB(at::kStorage, static_cast<std::uint8_t>(s)); }
    int dosMajor() const { return b(at::kDosMajor); }

private:
    Machine& m_;
    std::uint16_t seg_;
};

} // namespace qx::swaprun
