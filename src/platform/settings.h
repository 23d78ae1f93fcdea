#pragma once
// Machine settings: what hardware the emulated PC has.
#include <string>

namespace qx {

enum class Adapter { Unrecognised, MDA, CGA, EGA, MCGA, VGA };

struct MachineSettings {
    Adapter adapter = Adapter::VGA;
    bool mouse = true;         // a mouse driver is installed when the terminal reports a mouse
    bool snow_avoidance = false;
    bool ems = true;           // an expanded-memory manager is present
    int ems_version = 0x40;    // LIM version reported (BCD)
};

// Reads QUILLOX_ADAPTER (vga, ega, cga, mcga, mono, unknown), QUILLOX_MOUSE (off) and
// QUILLOX_SNOW (on). Unknown values keep the default.
MachineSettings settingsFromEnvironment();
Adapter adapterByName(const std::string& name, Adapter fallback);

} // namespace qx
