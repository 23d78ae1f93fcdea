#pragma once
// DOS error codes, as INT 21h returns them in AX with the carry flag set.
#include <cstdint>

namespace qx::doserr {

constexpr std::uint16_t kInvalidFunction = 1;
constexpr std::uint16_t kFileNotFound = 2;
constexpr std::uint16_t kPathNotFound = 3;
constexpr std::uint16_t kTooManyOpenFiles = 4;
constexpr std::uint16_t kAccessDenied = 5;
constexpr std::uint16_t kInvalidHandle = 6;
constexpr std::uint16_t kArenaDamaged = 7;
constexpr std::uint16_t kNoMemory = 8;
constexpr std::uint16_t kBadBlock = 9;
constexpr std::uint16_t kInvalidAccess = 12;
constexpr std::uint16_t kInvalidDrive = 15;
constexpr std::uint16_t kCurrentDirectory = 16;
constexpr std::uint16_t kNotSameDevice = 17;
constexpr std::uint16_t kNoMoreFiles = 18;
constexpr std::uint16_t kWriteProtected = 19;
constexpr std::uint16_t kNotReady = 21;
constexpr std::uint16_t kSeekError = 25;
constexpr std::uint16_t kWriteFault = 29;
constexpr std::uint16_t kReadFault = 30;
constexpr std::uint16_t kGeneralFailure = 31;
// Not a DOS code: a symbolic link that a save will not write through.
constexpr std::uint16_t kRefusedLink = 0x100;

// The DOS code for a host errno: `missing` is what ENOENT means at that step (file or path).
std::uint16_t fromErrno(int err, std::uint16_t missing = kFileNotFound);

} // namespace qx::doserr
