// Looking up the spellings of a name in upper and lower case.
#include "platform/dos/name_probe.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace qx::dos {

namespace {

// A directory entry takes some 32 bytes of the directory's size on the usual filesystems;
// reading it costs about as much per entry as looking up one name. Reading a small directory
// is never slower than a few dozen look-ups.
constexpr std::uint64_t kBytesPerEntry = 32;
constexpr std::uint64_t kFewestLookUps = 32;

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

} // namespace

CaseVariants findCaseVariants(const std::string& hostDir, std::string_view name) {
    CaseVariants out;
    std::vector<std::size_t> letters;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (isLetter(name[i])) letters.push_back(i);
    if (letters.size() > 16) return out;
    const std::uint64_t spellings = std::uint64_t(1) << letters.size();
    const host::fs::DirLookup dir(hostDir);
    if (!dir.open() || spellings > std::max(kFewestLookUps, dir.sizeBytes() / kBytesPerEntry)) return out;
    std::string spelling(name);
    int found = 0;
    for (std::uint64_t mask = 0; mask < spellings; ++mask) {
        for (std::size_t k = 0; k < letters.size(); ++k) {
            const char c = spelling[letters[k]];
            const bool up = (mask >> k) & 1;
            spelling[letters[k]] = static_cast<char>(up ? (c & ~0x20) : (c | 0x20));
        }
        const auto type = dir.type(spelling);
        if (!type) continue;
        if (++found > 1) return CaseVariants{};
        out.hostName = spelling;
        out.type = *type;
    }
    out.found = found == 0 ? CaseVariants::Found::None : CaseVariants::Found::One;
    return out;
}

} // namespace qx::dos
