#include "platform/dos/kept_names.h"

#include <algorithm>

namespace qx::dos {

std::uint64_t hostNameHash(std::string_view hostName) {
    std::uint64_t h = 1469598103934665603ULL; // FNV-1a
    for (const char c : hostName) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return h;
}

void KeptNames::keepPlain(std::string_view hostName) { plain_.push_back(hostNameHash(hostName)); }

void KeptNames::keepAlias(std::string_view hostName, const FcbName& alias) {
    if (const auto code = aliasCode(hostName, aliasParts(hostName), alias))
        coded_.push_back({hostNameHash(hostName), *code});
    else
        others_.push_back({hostNameHash(hostName), alias});
}

void KeptNames::settle() {
    std::sort(plain_.begin(), plain_.end());
    std::sort(coded_.begin(), coded_.end(), [](const Coded& a, const Coded& b) { return a.hash < b.hash; });
    std::sort(others_.begin(), others_.end(), [](const Other& a, const Other& b) { return a.hash < b.hash; });
    plain_.shrink_to_fit();
    coded_.shrink_to_fit();
    others_.shrink_to_fit();
}

std::optional<FcbName> KeptNames::find(std::string_view hostName) const {
    const std::uint64_t hash = hostNameHash(hostName);
    if (std::binary_search(plain_.begin(), plain_.end(), hash)) {
        if (const auto plain = plainName(hostName)) return toFcb(*plain);
        return std::nullopt;
    }
    const auto coded = std::lower_bound(coded_.begin(), coded_.end(), hash, [](const Coded& c, std::uint64_t h) { return c.hash < h; });
    if (coded != coded_.end() && coded->hash == hash) return aliasOfCode(hostName, aliasParts(hostName), coded->code);
    const auto other = std::lower_bound(others_.begin(), others_.end(), hash, [](const Other& o, std::uint64_t h) { return o.hash < h; });
    if (other != others_.end() && other->hash == hash) return other->alias;
    return std::nullopt;
}

} // namespace qx::dos
