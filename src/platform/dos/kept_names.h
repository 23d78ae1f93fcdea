#pragma once
// The DOS names a large directory's entries had in a reading let go since, kept by the hashes
// of their host names (hostNameHash) instead of the names: a plain name by its hash alone (it
// had its own 8.3 form), an alias of makeAlias's forms by its hash and the number that makes
// it again from the name (twelve bytes), any other alias by its hash and itself.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/dos/dos_names.h"

namespace qx::dos {

// The hash a host name is kept by once its reading is let go.
std::uint64_t hostNameHash(std::string_view hostName);

class KeptNames {
public:
    void keepPlain(std::string_view hostName);
    void keepAlias(std::string_view hostName, const FcbName& alias);
    // Once all are kept: sorted for finding, and no more room held than they take.
    void settle();
    bool empty() const { return plain_.empty() && !hasAliases(); }
    bool hasAliases() const { return !coded_.empty() || !others_.empty(); }
    // The DOS name kept for this host name, if any.
    std::optional<FcbName> find(std::string_view hostName) const;

private:
#pragma pack(push, 1)
    struct Coded {
        std::uint64_t hash;
        std::uint32_t code; // see aliasCode
    };
    struct Other {
        std::uint64_t hash;
        FcbName alias;
    };
#pragma pack(pop)
    std::vector<std::uint64_t> plain_;
    std::vector<Coded> coded_;
    std::vector<Other> others_;
};

} // namespace qx::dos
