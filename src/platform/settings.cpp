/*
 * Builds the machine settings by starting from the struct's defaults and overriding a field when
 * its environment variable is set. Words are compared in lower case. An unknown adapter name, EMS
 * word or page count leaves its field as it was.
 */
#include "platform/settings.h"

#include <cctype>
#include <optional>

#include "platform/host/environment.h"

namespace qx {

namespace {
constexpr int kMostEmsPages = 2048; // 32 MB
std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
// Takes one to four digits and nothing else, so a sign or a blank is refused. The length is
// checked first, which keeps n at 9999 or less. "2048" passes, "2049" doesn't.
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

} // namespace

void emsByName(const std::string& name, MachineSettings& s) {
    const std::string n = lower(name);
    if (n == "off") s.ems = false;
    else if (n == "3.0" || n == "3.2" || n == "4.0") {
        s.ems = true;
        // The major digit goes into the high four bits: "3.2" gives 3 << 4 | 2 = 32h.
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

MachineSettings settingsFromEnvironment() {
    MachineSettings s;
    if (auto a = host::getEnv("QUILLOX_ADAPTER")) s.adapter = adapterByName(*a, s.adapter);
    // Anything but "off" turns the mouse on, while snow avoidance below needs exactly "on" and any
    // other set text turns it off.
    if (auto m = host::getEnv("QUILLOX_MOUSE")) s.mouse = lower(*m) != "off";
    if (auto w = host::getEnv("QUILLOX_SNOW")) s.snow_avoidance = lower(*w) == "on";
    if (auto e = host::getEnv("QUILLOX_EMS")) emsByName(*e, s);
    if (auto p = host::getEnv("QUILLOX_EMS_PAGES")) {
        if (const auto n = pageCount(*p)) s.ems_pages = *n;
    }
    return s;
}

} // namespace qx
