#pragma once
// Machine settings: everything the program takes from its environment and its command line,
// read once at start-up (settingsFromEnvironment) and handed to the machine; nothing else
// reads the environment or the arguments.
// A new setting is a field here with the variable it comes from, one rule in settingsFrom,
// and a row in the README's Settings table.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qx {

enum class Adapter { Unrecognised, MDA, CGA, EGA, MCGA, VGA };

// The password key when QUILLOX_KEY gives none: A0h-A5h scramble printable ASCII into
// 80h-9Fh and C0h-FFh, never a blank, a control character, "]" or the password separator B3h.
inline constexpr char kDefaultScrambleKey[] = "\xA0\xA1\xA2\xA3\xA4\xA5";
inline constexpr std::size_t kScrambleKeyLength = 6;
// The file editor's size limit when QUILLOX_EDIT_MAX gives none, and the most it may give.
inline constexpr std::uint64_t kDefaultEditMax = 16ULL << 20;
inline constexpr std::uint64_t kMostEditBytes = 1ULL << 30;

// What the command line asks for: the menu, or an answer that needs no screen.
enum class Request { Menu, Help, Version, Scramble, BadArgument };
// Why an argument was not understood: an option the program does not have, a second option
// (it takes one), or an argument that is no option (a leading "--" makes every one such).
enum class ArgumentFault { None, UnknownOption, SecondOption, NotAnOption };

struct MachineSettings {
    // The emulated PC's hardware.
    Adapter adapter = Adapter::VGA;   // QUILLOX_ADAPTER
    bool mouse = true;                // QUILLOX_MOUSE: a mouse driver when the terminal reports a mouse
    bool snow_avoidance = false;      // QUILLOX_SNOW
    bool ems = true;                  // QUILLOX_EMS: an expanded-memory manager is present
    int ems_version = 0x40;           // QUILLOX_EMS: the LIM version reported (BCD)
    int ems_pages = 64;               // QUILLOX_EMS_PAGES: 16 KB pages, room for all of conventional memory

    // What DOS makes of the host (DosConfig::fromSettings).
    std::optional<std::string> home;   // QUILLOX_HOME: the host directory standing in for the program's
    std::optional<std::string> drives; // QUILLOX_DRIVES as written, "C=/,D=/mnt/usb"
    std::string comspec = "/bin/sh";   // COMSPEC, else SHELL: the command processor's host path
    // XDG_RUNTIME_DIR, TMPDIR, then /tmp: DOS's TEMP is the first that lies on a drive.
    std::vector<std::string> temp_directories{"/tmp"};

    // The program's own.
    std::string scramble_key{kDefaultScrambleKey, kScrambleKeyLength}; // QUILLOX_KEY, as CP437 bytes
    // QUILLOX_LOCKED: a menu for people who must not reach a shell or change the menus; the DOS
    // shell, the menu editor, the colour set-up and the file manager's editing are refused.
    bool locked = false;
    // QUILLOX_EDIT_MAX: the largest file the file editor opens, in bytes (its text is held on
    // the host, not in the emulated PC's memory).
    std::uint64_t edit_max = kDefaultEditMax;

    // The command line: -h/--help, -V/--version, --scramble, or nothing for the menu.
    Request request = Request::Menu;
    std::string bad_argument; // the argument not understood, when request is BadArgument
    ArgumentFault argument_fault = ArgumentFault::None;
    // QUILLOX_LAUNCHER, set by the quillox script: something runs the batch the menu writes.
    bool launched = false;
};

// Looks a variable up: its value, or nothing when it is not set.
using SettingLookup = std::function<std::optional<std::string>(const char* name)>;

// The settings from the variables lookup answers. Unknown or malformed values keep the
// default: QUILLOX_ADAPTER (vga, ega, cga, mcga, mono, unknown), QUILLOX_MOUSE (off),
// QUILLOX_SNOW (on), QUILLOX_EMS (off, or the version: 3.0, 3.2, 4.0), QUILLOX_EMS_PAGES
// (0-2048), QUILLOX_KEY (six characters, UTF-8 or CP437), QUILLOX_LOCKED (1, on, yes or true),
// QUILLOX_EDIT_MAX (bytes, or K, M or G of them: 1 to 1G), QUILLOX_LAUNCHER (set and not
// empty); an empty directory counts as unset. The arguments are the command line's after the
// program's name: none, or one option; a first "--" ends the options.
MachineSettings settingsFrom(const SettingLookup& lookup, const std::vector<std::string>& arguments = {});
// settingsFrom the process environment and main's arguments: called once, by each program's main.
MachineSettings settingsFromEnvironment(int argc = 0, const char* const* argv = nullptr);

Adapter adapterByName(const std::string& name, Adapter fallback);
// QUILLOX_EMS: "off" removes the manager, a version (3.0, 3.2, 4.0) sets the one it reports.
void emsByName(const std::string& name, MachineSettings& s);

} // namespace qx
