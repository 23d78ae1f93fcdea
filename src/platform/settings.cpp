#include "platform/settings.h"

#include <cctype>

#include "platform/host/environment.h"

namespace qx {

namespace {
std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
} // namespace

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
    if (auto m = host::getEnv("QUILLOX_MOUSE")) s.mouse = lower(*m) != "off";
    if (auto w = host::getEnv("QUILLOX_SNOW")) s.snow_avoidance = lower(*w) == "on";
    return s;
}

} // namespace qx
