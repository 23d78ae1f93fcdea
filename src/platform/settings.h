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
    int ems_pages = 64;        // logical pages of 16 KB: room for all of conventional memory
};

// Reads QUILLOX_ADAPTER (vga, ega, cga, mcga, mono, unknown), QUILLOX_MOUSE (off),
// QUILLOX_SNOW (on), QUILLOX_EMS (off, or the version: 3.0, 3.2, 4.0) and QUILLOX_EMS_PAGES
// (0-2048). Unknown values keep the default.
MachineSettings settingsFromEnvironment();
Adapter adapterByName(const std::string& name, Adapter fallback);
// QUILLOX_EMS: "off" removes the manager, a version (3.0, 3.2, 4.0) sets the one it reports.
void emsByName(const std::string& name, MachineSettings& s);

} // namespace qx
