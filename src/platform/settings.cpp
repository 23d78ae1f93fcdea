#include "platform/settings.h"

#include <cctype>

#include "platform/host/environment.h"
#include "platform/user_text.h"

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

// A size in bytes: digits, optionally followed by K, M or G (units of 1024); nothing when it
// is malformed, 0, or more than kMostEditBytes.
std::optional<std::uint64_t> byteCount(const std::string& text) {
    std::string digits = text;
    std::uint64_t unit = 1;
    if (!digits.empty()) {
        const char last = static_cast<char>(std::toupper(static_cast<unsigned char>(digits.back())));
        if (last == 'K' || last == 'M' || last == 'G') {
            unit = last == 'K' ? 1ULL << 10 : last == 'M' ? 1ULL << 20 : 1ULL << 30;
            digits.pop_back();
        }
    }
    if (digits.empty() || digits.size() > 10) return std::nullopt;
    std::uint64_t n = 0;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        n = n * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (n == 0 || n > kMostEditBytes / unit) return std::nullopt;
    return n * unit;
}

// The request an option makes; Menu for one that is none.
Request optionRequest(const std::string& a) {
    if (a == "-h" || a == "--help") return Request::Help;
    if (a == "-V" || a == "--version") return Request::Version;
    if (a == "--scramble") return Request::Scramble;
    return Request::Menu;
}

// The one option a command line may hold, up to a "--" that ends the options; the first
// argument that is none of them is named as not understood, with why.
void readArguments(const std::vector<std::string>& arguments, MachineSettings& s) {
    const auto refuse = [&s](const std::string& argument, ArgumentFault why) {
        s.request = Request::BadArgument;
        s.bad_argument = argument;
        s.argument_fault = why;
    };
    Request asked = Request::Menu;
    bool options_ended = false;
    for (const std::string& a : arguments) {
        if (!options_ended && a == "--") {
            options_ended = true;
            continue;
        }
        if (options_ended || a.size() < 2 || !a.starts_with('-')) return refuse(a, ArgumentFault::NotAnOption);
        const Request r = optionRequest(a);
        if (r == Request::Menu) return refuse(a, ArgumentFault::UnknownOption);
        if (asked != Request::Menu) return refuse(a, ArgumentFault::SecondOption);
        asked = r;
    }
    s.request = asked;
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

MachineSettings settingsFrom(const SettingLookup& lookup, const std::vector<std::string>& arguments) {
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
        // A lock fails closed: only a plain "no" leaves the menu open, so a mistyped value locks.
        const std::string v = lower(*l);
        s.locked = !(v.empty() || v == "0" || v == "off" || v == "no" || v == "false");
    }
    if (auto k = lookup("QUILLOX_KEY")) {
        // Typed in a UTF-8 terminal, the key's characters are the PC's (the text rule).
        if (std::string key = usertext::shown(*k); key.size() == kScrambleKeyLength) s.scramble_key = std::move(key);
    }
    if (auto e = lookup("QUILLOX_EDIT_MAX")) {
        if (const auto n = byteCount(*e)) s.edit_max = *n;
    }
    s.launched = given("QUILLOX_LAUNCHER").has_value();
    readArguments(arguments, s);
    return s;
}

MachineSettings settingsFromEnvironment(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return settingsFrom(host::getEnv, arguments);
}

} // namespace qx
