#include "dosfs/text_finder.h"

#include <array>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define QX_X86_SCAN 1
#endif

namespace qx::dosfs {

namespace {

constexpr std::uint8_t kCaseBit = 0x20;

bool isSmall(std::uint8_t c) { return c >= 'a' && c <= 'z'; }
bool isCapital(std::uint8_t c) { return c >= 'A' && c <= 'Z'; }

// How common each byte is in text files, roughly (per ten thousand bytes of English prose
// with line ends and a little punctuation): the scan looks for the text's rarest bytes.
constexpr std::array<std::uint16_t, 256> kCommonness = [] {
    std::array<std::uint16_t, 256> w{};
    for (auto& x : w) x = 1;                    // control bytes and bytes above 7Fh
    for (int c = 0x20; c < 0x7F; ++c) w[c] = 8; // punctuation of any kind
    const char* const small = "etaoinshrdlcumwfgypbvkjxqz";
    const std::uint16_t perSmall[] = {1030, 740, 660, 600, 570, 540, 510, 490, 480, 350, 330, 230, 230,
                                      200,  190, 180, 160, 160, 150, 120, 80,  60,  12,  12,  8,   6};
    for (int i = 0; small[i]; ++i) {
        w[static_cast<unsigned char>(small[i])] = perSmall[i];
        w[static_cast<unsigned char>(small[i] - 'a' + 'A')] = static_cast<std::uint16_t>(perSmall[i] / 16 + 1);
    }
    w[' '] = 1600;
    w['\r'] = w['\n'] = 180;
    w['\t'] = 20;
    w['.'] = w[','] = 90;
    for (int c = '0'; c <= '9'; ++c) w[c] = 40;
    return w;
}();

} // namespace

TextFinder::TextFinder(std::string_view text, Fold fold) : length_(text.size()) {
    bits_.resize(length_);
    want_.resize(length_);
    std::uint32_t rarest = UINT32_MAX, second = UINT32_MAX;
    for (std::size_t k = 0; k < length_; ++k) {
        const auto c = static_cast<std::uint8_t>(text[k]);
        const bool both = (fold == Fold::ToCapitals && isCapital(c)) || (fold == Fold::ToSmall && isSmall(c));
        hopeless_ = hopeless_ || (fold == Fold::ToCapitals && isSmall(c)) || (fold == Fold::ToSmall && isCapital(c));
        bits_[k] = both ? kCaseBit : 0;
        want_[k] = static_cast<std::uint8_t>(c | bits_[k]);
        const std::uint32_t weight = both ? kCommonness[c] + kCommonness[c ^ kCaseBit] : kCommonness[c];
        if (weight < rarest) {
            second = rarest, rare2_ = rare_;
            rarest = weight, rare_ = k;
        } else if (weight < second) {
            second = weight, rare2_ = k;
        }
    }
    if (length_ < 2) rare2_ = rare_;
}

bool TextFinder::matchesAt(const std::uint8_t* p) const {
    for (std::size_t k = 0; k < length_; ++k)
        if ((p[k] | bits_[k]) != want_[k]) return false;
    return true;
}

namespace {

// The candidates of one step: bit j set when the two rare bytes match at start i + j.
struct Probe {
    const std::uint8_t* at1;
    const std::uint8_t* at2;
    std::uint8_t bits1, want1, bits2, want2;
};

#if QX_X86_SCAN
// Scans starts i, i + 16, ... while a whole step stays at or before `last`; returns the first
// start not scanned, or a match through `found`.
template <class Match>
std::size_t scanSse2(const Probe& p, std::size_t i, std::size_t last, const Match& match, std::size_t& found) {
    const __m128i b1 = _mm_set1_epi8(static_cast<char>(p.bits1)), w1 = _mm_set1_epi8(static_cast<char>(p.want1));
    const __m128i b2 = _mm_set1_epi8(static_cast<char>(p.bits2)), w2 = _mm_set1_epi8(static_cast<char>(p.want2));
    for (; i + 15 <= last; i += 16) {
        const __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p.at1 + i));
        const __m128i v2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p.at2 + i));
        auto m = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(v1, b1), w1), _mm_cmpeq_epi8(_mm_or_si128(v2, b2), w2))));
        for (; m; m &= m - 1) {
            const std::size_t start = i + static_cast<std::size_t>(__builtin_ctz(m));
            if (match(start)) return found = start, i;
        }
    }
    return i;
}

// The same 32 bytes a step, for processors that have AVX2. (Helpers of their own would not
// inherit the target, so the steps are written out.)
template <class Match>
__attribute__((target("avx2"))) std::size_t scanAvx2(const Probe& p, std::size_t i, std::size_t last,
                                                     const Match& match, std::size_t& found) {
    const __m256i b1 = _mm256_set1_epi8(static_cast<char>(p.bits1)), w1 = _mm256_set1_epi8(static_cast<char>(p.want1));
    const __m256i b2 = _mm256_set1_epi8(static_cast<char>(p.bits2)), w2 = _mm256_set1_epi8(static_cast<char>(p.want2));
    for (; i + 31 <= last; i += 32) {
        const __m256i v1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p.at1 + i));
        const __m256i v2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p.at2 + i));
        const __m256i hits = _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_or_si256(v1, b1), w1),
                                              _mm256_cmpeq_epi8(_mm256_or_si256(v2, b2), w2));
        for (auto m = static_cast<unsigned>(_mm256_movemask_epi8(hits)); m; m &= m - 1) {
            const std::size_t start = i + static_cast<std::size_t>(__builtin_ctz(m));
            if (match(start)) return found = start, i;
        }
    }
    return i;
}

bool haveAvx2() {
    static const bool have = __builtin_cpu_supports("avx2");
    return have;
}
#endif

} // namespace

std::size_t TextFinder::find(const std::uint8_t* data, std::size_t n) const {
    if (length_ == 0 || n < length_ || hopeless_) return kNotFound;
    const std::size_t last = n - length_; // the last start at which the text fits
    const Probe p{data + rare_, data + rare2_, bits_[rare_], want_[rare_], bits_[rare2_], want_[rare2_]};
    auto match = [&](std::size_t start) { return matchesAt(data + start); };
    std::size_t i = 0, found = kNotFound;
#if QX_X86_SCAN
    i = haveAvx2() ? scanAvx2(p, i, last, match, found) : i;
    if (found != kNotFound) return found;
    i = scanSse2(p, i, last, match, found);
    if (found != kNotFound) return found;
#endif
    for (; i <= last; ++i)
        if ((p.at1[i] | p.bits1) == p.want1 && (p.at2[i] | p.bits2) == p.want2 && match(i)) return i;
    return kNotFound;
}

} // namespace qx::dosfs
