// Bits for the hashed aliases of crowded groups.
#include "platform/dos/hashed_aliases.h"

#include <array>

namespace qx::dos {

namespace {

// A group this large gets its table of bits (65,536 words).
constexpr std::size_t kCrowded = 2048;

// The value of each upper-case hex digit; -1 for any other byte.
constexpr std::array<std::int8_t, 256> kHex = [] {
    std::array<std::int8_t, 256> t{};
    t.fill(-1);
    for (int c = 0; c < 10; ++c) t['0' + c] = static_cast<std::int8_t>(c);
    for (int c = 0; c < 6; ++c) t['A' + c] = static_cast<std::int8_t>(10 + c);
    return t;
}();

// Packs the five characters into the low 40 bits, the first lowest: FI with TXT gives
// 0x5458544946. The casts to unsigned char keep a character above 7Fh from spreading its sign over
// the others.
std::uint64_t group(char a, char b, char e0, char e1, char e2) {
    return std::uint64_t(static_cast<unsigned char>(a)) | std::uint64_t(static_cast<unsigned char>(b)) << 8 |
           std::uint64_t(static_cast<unsigned char>(e0)) << 16 | std::uint64_t(static_cast<unsigned char>(e1)) << 24 |
           std::uint64_t(static_cast<unsigned char>(e2)) << 32;
}

} // namespace

// Blanks fill a short extension so that the key equals the one split() takes from a padded
// 11-character name. The base must have two characters, which the callers check first.
std::uint64_t HashedAliases::groupOf(const AliasParts& p) {
    auto ext = [&p](std::size_t i) { return i < p.extSize ? p.ext[i] : ' '; };
    return group(p.base[0], p.base[1], ext(0), ext(1), ext(2));
}

void HashedAliases::count(const AliasParts& parts) {
    if (parts.baseSize >= 2) ++counts_[groupOf(parts)];
}

void HashedAliases::settle() {
    // One word for each value of four hex digits, its low nine bits standing for ~1 to ~9. Groups
    // below the limit get no table, and their names are left to the caller.
    for (const auto& [g, n] : counts_)
        if (n >= kCrowded) groups_[g].assign(65536, 0);
    counts_.clear();
}

// FI0D7A~1 with TXT gives hex 0x0D7A, digit 0 and the group of FI and TXT. Lower-case hex digits
// are refused.
bool HashedAliases::split(const FcbName& f, std::uint64_t& g, std::uint32_t& hex, unsigned& digit) {
    if (f[6] != '~' || f[7] < '1' || f[7] > '9') return false;
    const int a = kHex[static_cast<unsigned char>(f[2])], b = kHex[static_cast<unsigned char>(f[3])],
              c = kHex[static_cast<unsigned char>(f[4])], d = kHex[static_cast<unsigned char>(f[5])];
    // One -1 among the four sets the sign bit of the whole, so a single test covers them.
    if ((a | b | c | d) < 0) return false;
    hex = static_cast<std::uint32_t>(a << 12 | b << 8 | c << 4 | d);
    g = group(f[0], f[1], f[8], f[9], f[10]);
    digit = static_cast<unsigned>(f[7] - '1');
    return true;
}

std::uint16_t* HashedAliases::place(const FcbName& name, unsigned* digit) const {
    if (groups_.empty()) return nullptr;
    std::uint64_t g = 0;
    std::uint32_t hex = 0;
    unsigned d = 0;
    if (!split(name, g, hex, d)) return nullptr;
    std::uint16_t* bits = bitsOf(g, hex);
    if (bits && digit) *digit = d;
    return bits;
}

std::uint16_t* HashedAliases::bitsOf(std::uint64_t g, std::uint32_t hex) const {
    // Remembers the last group found, which spares a hash lookup for runs of similar names. The
    // pointer stays good because the word tables get their size in settle() and aren't resized by
    // lookups. Const callers write this memory too.
    if (!lastBits_ || g != lastGroup_) {
        const auto it = groups_.find(g);
        if (it == groups_.end()) return nullptr;
        lastGroup_ = g;
        lastBits_ = it->second.data();
    }
    return lastBits_ + hex;
}

std::optional<FcbName> HashedAliases::takeFirstHashed(const AliasParts& p) {
    if (groups_.empty() || p.baseSize < 2) return std::nullopt;
    // The hex digits makeAlias forms from the name's hash: the last four.
    const std::uint32_t hex = p.hash & 0xFFFF;
    std::uint16_t* bits = bitsOf(groupOf(p), hex);
    if (!bits) return std::nullopt;
    // With ~1 and ~3 taken the word is 101 in binary, the lowest free bit is 1, and the alias ends
    // in ~2.
    const unsigned free = ~static_cast<unsigned>(*bits) & 0x1FFu;
    // Also keeps zero from __builtin_ctz, whose result is undefined for it.
    if (free == 0) return std::nullopt; // ~1 to ~9 all taken: other hashes next
    const unsigned d = static_cast<unsigned>(__builtin_ctz(free));
    *bits = static_cast<std::uint16_t>(*bits | (1u << d));
    static constexpr char kDigits[] = "0123456789ABCDEF";
    FcbName f;
    f[0] = p.base[0];
    f[1] = p.base[1];
    // Highest digit first, the order split() reads, so that a later claim() of this name finds the
    // same bit.
    f[2] = kDigits[(hex >> 12) & 15];
    f[3] = kDigits[(hex >> 8) & 15];
    f[4] = kDigits[(hex >> 4) & 15];
    f[5] = kDigits[hex & 15];
    f[6] = '~';
    f[7] = static_cast<char>('1' + d);
    for (std::size_t i = 0; i < 3; ++i) f[8 + i] = i < p.extSize ? p.ext[i] : ' ';
    return f;
}

void HashedAliases::take(const FcbName& name) {
    unsigned d = 0;
    // A name that is not a hashed form, or whose group has no table, is ignored.
    if (std::uint16_t* bits = place(name, &d)) *bits = static_cast<std::uint16_t>(*bits | (1u << d));
}

std::optional<bool> HashedAliases::claim(const FcbName& name) {
    unsigned d = 0;
    std::uint16_t* bits = place(name, &d);
    if (!bits) return std::nullopt;
    // The first claim sets the bit, so a second one for the same name gets false.
    if (*bits & (1u << d)) return false;
    *bits = static_cast<std::uint16_t>(*bits | (1u << d));
    return true;
}

} // namespace qx::dos
