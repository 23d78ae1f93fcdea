#pragma once
// What a hot function takes away while it runs and puts back as it found it: hot-key
// bindings, the clock and the idle timeout, the text cursor.
#include <cstdint>
#include <string>

#include "console/bindings_taken.h"
#include "console/console.h"

namespace qx {

// Stops the clock and the idle timeout when they run; both come back, the clock in its place
// on the main screen, when it ends.
class ClockStopped {
public:
    ClockStopped();
    ~ClockStopped();
    ClockStopped(const ClockStopped&) = delete;
    ClockStopped& operator=(const ClockStopped&) = delete;

private:
    bool clock_;
    std::string timeout_;
};

// Keeps the text cursor (shown or hidden, place and shape) of the interrupted wait, which may
// be reading a field, and puts it back when it ends: a DOS run leaves it hidden.
class TextCursorKept {
public:
    TextCursorKept();
    ~TextCursorKept();
    TextCursorKept(const TextCursorKept&) = delete;
    TextCursorKept& operator=(const TextCursorKept&) = delete;

private:
    bool shown_;
    int row_, col_, top_, bottom_;
};

// The idle period after which a menu wait blanks the screen, and the blanker it runs.
inline constexpr std::uint32_t kIdleTicks = 5 * 1080;
inline constexpr const char* kBlankerCall = "blkscreen()";

} // namespace qx
