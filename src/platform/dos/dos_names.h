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

// Families of aliases (a base and an extension) whose ~1 to ~4 are all taken, so naming many
// similar names does not try them again for each.
using FullAliasFamilies = std::unordered_set<std::string>;

// The alias a host name without an 8.3 form gets: the first of BASE~1 ... BASE~4, then
// hashed forms, that is not yet taken in its directory.
using TakenTest = std::function<bool(const std::string&)>;
std::string makeAlias(std::string_view hostName, const TakenTest& taken, FullAliasFamilies* full = nullptr);

// ASCII letters upper-cased; every other byte kept.
std::string upper(std::string_view s);
bool hasWildcards(std::string_view s);
// A name component DOS could create: no control characters, separators or wildcards.
bool isCreatableName(std::string_view dosName);

// The 11-character directory form of a name or pattern: base padded to 8, extension to 3,
// "*" filling its field with "?". "." and ".." keep their dots in the base.
using FcbName = std::array<char, 11>;
FcbName toFcb(std::string_view name);
bool fcbMatches(const FcbName& pattern, const FcbName& name);

// Host names are UTF-8; DOS names are bytes of the PC character set.
std::string hostFromCp437(std::string_view dosName);

} // namespace qx::dos
