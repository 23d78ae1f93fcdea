#pragma once
// The text-line model on raw bytes. A line ends at CR, at Ctrl-Z, and at an LF that does not
// follow a CR (native Linux line ends); the LF of CR LF is the first byte of the next line
// and is dropped. NUL reads as a blank. The forward and backward scans agree on where lines
// start, so moving back and forth by lines lands on the same positions.
#include <cstddef>
#include <cstdint>
#include <string>

namespace qx::lines {

constexpr std::uint8_t kCR = 13, kLF = 10, kNUL = 0, kCtrlZ = 26;
constexpr int kNoByte = -1; // "before the first byte of the file"

inline bool endsLine(std::uint8_t b, int previous) {
    return b == kCR || b == kCtrlZ || (b == kLF && previous != kCR);
}

// Reads one line from bytes that follow `previous` in the file. Returns how many bytes the
// line takes, its end included (all n when no line end comes); appends its text to `text`.
std::size_t readLine(const std::uint8_t* data, std::size_t n, int previous, std::string* text);

// For a window of the n bytes just before a position P, preceded in the file by `previous`
// (kNoByte when the window starts the file): the offset in the window where the line holding
// P starts, or 0 when the window holds no line end.
std::size_t lineStart(const std::uint8_t* window, std::size_t n, int previous);

// As lineStart, one line further back: where the line before the line holding P starts. When
// the only line end is the window's first byte and the window does not start the file, the
// line before lies outside the window and the result is just after that line end.
std::size_t previousLineStart(const std::uint8_t* window, std::size_t n, int previous);

} // namespace qx::lines
