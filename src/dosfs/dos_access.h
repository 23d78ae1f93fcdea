#pragma once
// How the dosfs functions reach DOS: the current kernel, and the module's own records in the
// program's data area.
#include <cstdint>

#include "platform/dos/dos.h"

namespace qx::dosfs {

Dos* currentDos(); // null when no DOS is booted

// The free bytes of a drive from DOS's free-space answer: in full, and at most 7FFFFFFFh for
// the signed 32-bit result of DISKSPACE (host volumes hold far more).
long long totalFreeBytes(const Dos::FreeSpace& space);
int freeBytes(const Dos::FreeSpace& space);

// The search record (43 bytes, then the search attribute as a word) and the scratch record.
std::uint32_t searchRecord(Dos& d);
std::uint32_t scratchRecord(Dos& d);

// Makes a record the transfer area for the life of the object, then puts the caller's back.
class TransferArea {
public:
    TransferArea(Dos& d, std::uint32_t record) : d_(d), saved_(d.dta()) {
        d.setDta(FarPtr{static_cast<std::uint16_t>(record >> 4), static_cast<std::uint16_t>(record & 0xF)});
    }
    ~TransferArea() { d_.setDta(saved_); }
    TransferArea(const TransferArea&) = delete;
    TransferArea& operator=(const TransferArea&) = delete;

private:
    Dos& d_;
    FarPtr saved_;
};

} // namespace qx::dosfs
