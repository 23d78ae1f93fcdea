// Password scrambling: exclusive or with a repeated key, its own inverse. This hides stored
// passwords from a casual look; it is not encryption.
#include "dosfs/strings.h"
#include "platform/host/cp437.h"
#include "platform/host/environment.h"

namespace qx {

namespace {

// A0h-A5h scramble printable ASCII into 80h-9Fh and C0h-FFh: never a blank, a control
// character, "]" or the password separator B3h.
constexpr char kDefaultKey[] = "\xA0\xA1\xA2\xA3\xA4\xA5";
constexpr std::size_t kKeyLength = 6;

// The setting's text as CP437 bytes: UTF-8 decoded and mapped, or the bytes as they are
// when the text is not UTF-8.
std::string settingAsCp437(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) return text;
        char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80) return text;
            cp = (cp << 6) | (c & 0x3F);
        }
        out.push_back(static_cast<char>(cp < 0x80 ? static_cast<unsigned char>(cp) : host::unicodeToCp437(cp)));
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

} // namespace

std::string defaultScrambleKey() {
    if (const auto setting = host::getEnv("QUILLOX_KEY")) {
        std::string key = settingAsCp437(*setting);
        if (key.size() == kKeyLength) return key;
    }
    return std::string(kDefaultKey, kKeyLength);
}

std::string DECRYPT(std::string_view s) { return DECRYPT(s, defaultScrambleKey()); }

std::string DECRYPT(std::string_view s, std::string_view key) {
    std::string out(s);
    if (key.empty()) return out;
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char>(out[i] ^ key[i % key.size()]);
    return out;
}

} // namespace qx
