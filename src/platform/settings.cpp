#include "platform/settings.h"

#include <cctype>

#include "platform/host/cp437.h"
#include "platform/host/environment.h"

namespace qx {

namespace {
constexpr int kMostEmsPages = 2048; // 32 MB
std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
std::optional<int> pageCount(const std::string& text) {
    if (text.empty() || text.size() > 4) return std::nullopt;
    int n = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n > kMostEmsPages) return std::nullopt;
    return n;
}

// A setting's text as CP437 bytes: UTF-8 decoded and mapped, or the bytes as they are when
// the text is not UTF-8.
std::string asCp437(const std::string& text) {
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

void emsByName(const std::string& name, MachineSettings& s) {
    const std::string n = lower(name);
    if (n == "off") s.ems = false;
    else if (n == "3.0" || n == "3.2" || n == "4.0") {
        s.ems = true;
        s.ems_version = (n[0] - '0') << 4 | (n[2] - '0');
    }
}

Adapter adapterByName(const std::string& name, Adapter fallback) {
    const std::string n = lower(name);
    if (n == "vga") return Adapter::VGA;
    if (n == "ega") return Adapter::EGA;
    if (n == "cga") return Adapter::CGA;
    if (n == "mcga") return Adapter::MCGA;
    if (n == "mono" || n == "mda") return Adapter::MDA;
    if (n == "unknown" || n == "unrecognised" || n == "unrecognized") return Adapter::Unrecognised;
    return fallback;
}

MachineSettings settingsFrom(const SettingLookup& lookup) {
    MachineSettings s;
    // A variable that is set and not empty.
    const auto given = [&lookup](const char* name) -> std::optional<std::string> {
        auto v = lookup(name);
        if (v && v->empty()) v.reset();
        return v;
    };
    if (auto a = lookup("QUILLOX_ADAPTER")) s.adapter = adapterByName(*a, s.adapter);
    if (auto m = lookup("QUILLOX_MOUSE")) s.mouse = lower(*m) != "off";
    if (auto w = lookup("QUILLOX_SNOW")) s.snow_avoidance = lower(*w) == "on";
    if (auto e = lookup("QUILLOX_EMS")) emsByName(*e, s);
    if (auto p = lookup("QUILLOX_EMS_PAGES")) {
        if (const auto n = pageCount(*p)) s.ems_pages = *n;
    }

    s.home = given("QUILLOX_HOME");
    s.drives = lookup("QUILLOX_DRIVES");
    if (auto c = given("COMSPEC")) s.comspec = *c;
    else if (auto sh = given("SHELL")) s.comspec = *sh;
    s.temp_directories.clear();
    for (const char* var : {"XDG_RUNTIME_DIR", "TMPDIR"})
        if (auto dir = given(var)) s.temp_directories.push_back(*dir);
    s.temp_directories.emplace_back("/tmp");

    if (auto l = lookup("QUILLOX_LOCKED")) {
        const std::string v = lower(*l);
        s.locked = v == "1" || v == "on" || v == "yes" || v == "true";
    }
    if (auto k = lookup("QUILLOX_KEY")) {
        if (std::string key = asCp437(*k); key.size() == kScrambleKeyLength) s.scramble_key = std::move(key);
    }
    return s;
}

MachineSettings settingsFromEnvironment() { return settingsFrom(host::getEnv); }

} // namespace qx
