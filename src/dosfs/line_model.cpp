// Scanning bytes for line ends, forwards and backwards.
#include "dosfs/line_model.h"

namespace qx::lines {

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// The last offset below `end` that ends a line, or kNone.
std::size_t lastLineEnd(const std::uint8_t* w, std::size_t end, int previous) {
    for (std::size_t i = end; i-- > 0;)
        if (endsLine(w[i], i > 0 ? w[i - 1] : previous)) return i;
    return kNone;
}

} // namespace

std::size_t readLine(const std::uint8_t* data, std::size_t n, int previous, std::string* text) {
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t b = data[i];
        if (b == kCR || b == kCtrlZ) return i + 1;
        if (b == kLF) {
            if ((i > 0 ? data[i - 1] : previous) == kCR) continue;
            return i + 1;
        }
        if (text) text->push_back(b == kNUL ? ' ' : static_cast<char>(b));
    }
    return n;
}

std::size_t lineStart(const std::uint8_t* window, std::size_t n, int previous) {
    const std::size_t e = lastLineEnd(window, n, previous);
    return e == kNone ? 0 : e + 1;
}

std::size_t previousLineStart(const std::uint8_t* window, std::size_t n, int previous) {
    const std::size_t e = lastLineEnd(window, n, previous);
    if (e == kNone) return 0;
    const std::size_t f = lastLineEnd(window, e, previous);
    if (f != kNone) return f + 1;
    return (e == 0 && previous != kNoByte) ? 1 : 0;
}

} // namespace qx::lines
