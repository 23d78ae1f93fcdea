// Scanning bytes for line ends, forwards and backwards.
#include "dosfs/line_model.h"

#include <array>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace {

// Bytes that need a closer look: the line ends and NUL.
constexpr std::array<bool, 256> kSpecial = [] {
    std::array<bool, 256> t{};
    t[kCR] = t[kLF] = t[kNUL] = t[kCtrlZ] = true;
    return t;
}();

// The first offset from `from` that holds a byte below 27 (every special byte is one), or n.
// Sixteen or eight bytes at a time while there are that many.
std::size_t nextLow(const std::uint8_t* data, std::size_t from, std::size_t n) {
    std::size_t j = from;
#if defined(__SSE2__)
    const __m128i limit = _mm_set1_epi8(26);
    for (; j + 16 <= n; j += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + j));
        const int low = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(x, limit), x));
        if (low != 0) return j + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(low)));
    }
#endif
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    for (; j + 8 <= n; j += 8) {
        std::uint64_t x;
        std::memcpy(&x, data + j, 8);
        if (((x - kOnes * 27) & ~x & kHigh) != 0) break;
    }
    while (j < n && data[j] >= 27) ++j;
    return j;
}

} // namespace

std::size_t readLine(const std::uint8_t* data, std::size_t n, int previous, std::string* text) {
    std::size_t i = 0;
    for (;;) {
        std::size_t j = nextLow(data, i, n);
        while (j < n && !kSpecial[data[j]]) j = nextLow(data, j + 1, n);
        if (text) text->append(reinterpret_cast<const char*>(data + i), j - i);
        if (j == n) return n;
        const std::uint8_t b = data[j];
        if (b == kCR || b == kCtrlZ) return j + 1;
        if (b == kLF) {
            if ((j > 0 ? data[j - 1] : previous) != kCR) return j + 1;
        } else if (text) {
            text->push_back(' '); // NUL reads as a blank
        }
        i = j + 1;
    }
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
