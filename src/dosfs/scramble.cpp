// Password scrambling: exclusive or with a repeated key, its own inverse. This hides stored
// passwords from a casual look; it is not encryption.
#include "dosfs/dos_access.h"
#include "dosfs/strings.h"
#include "platform/settings.h"

namespace qx {

std::string defaultScrambleKey() {
    if (Dos* d = dosfs::currentDos()) return d->machine().settings().scramble_key;
    return std::string(kDefaultScrambleKey, kScrambleKeyLength);
}

std::string DECRYPT(std::string_view s) { return DECRYPT(s, defaultScrambleKey()); }

std::string DECRYPT(std::string_view s, std::string_view key) {
    std::string out(s);
    if (key.empty()) return out;
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char>(out[i] ^ key[i % key.size()]);
    return out;
}

} // namespace qx
