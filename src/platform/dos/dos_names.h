#pragma once
// DOS file names: the 8.3 form, aliases for host names that have none, and the wildcard
// match of directory searches.
#include <array>
#include <functional>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace qx::dos {

// A host name's own 8.3 form, upper-cased, when it has one: plain ASCII, no leading dot, a
// base of 1-8 and an extension of 0-3 characters DOS allows in names.
std::optional<std::string> plainName(std::string_view hostName);

// A name in the 11-character form of directory entries (see toFcb).
using FcbName = std::array<char, 11>;

// What an alias is made of, from the host name alone: the first six name characters of its
// base ("_" when it has none), the first three of its extension, and a hash of the name.
struct AliasParts {
    std::array<char, 6> base{};
    std::array<char, 3> ext{};
    std::uint8_t baseSize = 0, extSize = 0;
    std::uint32_t hash = 0;
    std::string_view baseView() const { return {base.data(), baseSize}; }
    std::string_view extView() const { return {ext.data(), extSize}; }
};
AliasParts aliasParts(std::string_view hostName);

// Families of aliases (a base and an extension) whose ~1 to ~4 are all taken, so naming many
// similar names does not try them again for each.
class FullAliasFamilies {
public:
    bool isFull(const AliasParts& parts) const;
    void add(const AliasParts& parts);
    std::size_t count(std::string_view family) const; // "BASE.EXT"

private:
    static bool sameFamily(const AliasParts& a, const AliasParts& b);
    static std::string family(const AliasParts& parts);
    std::unordered_set<std::string> families_;
    // The family asked about last: names come in sorted order, so mostly the same again.
    mutable AliasParts last_;
    mutable bool hasLast_ = false, lastFull_ = false;
};

// The alias a host name without an 8.3 form gets: the first of BASE~1 ... BASE~4, then
// hashed forms, that is not yet taken in its directory.
using TakenTest = std::function<bool(const std::string&)>;
std::string makeAlias(std::string_view hostName, const TakenTest& taken, FullAliasFamilies* full = nullptr);
// The same in the 11-character form, where `claim` takes a candidate for the name when it is
// free, saying whether it was; the candidates come in the same order.
using ClaimAlias = std::function<bool(const FcbName&)>;
FcbName makeAlias(std::string_view hostName, const AliasParts& parts, const ClaimAlias& claim, FullAliasFamilies* full);
// An alias of one of the forms makeAlias gives a name, told by a number (which form, which
// candidate of it), so that it can be kept in four bytes beside the name; nothing for an
// alias of no such form. aliasOfCode makes it again from the name and the number.
std::optional<std::uint32_t> aliasCode(std::string_view hostName, const AliasParts& parts, const FcbName& alias);
FcbName aliasOfCode(std::string_view hostName, const AliasParts& parts, std::uint32_t code);

// ASCII letters upper-cased; every other byte kept.
std::string upper(std::string_view s);
bool hasWildcards(std::string_view s);
// A name component DOS could create: no control characters, separators or wildcards.
bool isCreatableName(std::string_view dosName);

// The 11-character directory form of a name or pattern: base padded to 8, extension to 3,
// "*" filling its field with "?". "." and ".." keep their dots in the base.
FcbName toFcb(std::string_view name);
bool fcbMatches(const FcbName& pattern, const FcbName& name);
// The name an 11-character form stands for ("README.TXT"), and the form of a name that is
// exactly 8.3 in shape and upper case (nothing for any other).
std::string fromFcb(const FcbName& fcb);
std::optional<FcbName> exactFcb(std::string_view dosName);

} // namespace qx::dos
