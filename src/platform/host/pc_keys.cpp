/*
 * Builds the key inputs a PC BIOS would report, as scan code, ASCII value and modifier bits, from
 * characters, function keys, keypad keys or written names. A table made at compile time gives the
 * scan codes of typed characters, and the function key and keypad builders use fixed codes or
 * offsets. A scan code of 0 mostly marks a combination that has no key, and the name parser relies
 * on it to reject such names.
 */
#include "platform/host/pc_keys.h"

#include <array>
#include <cctype>
#include <string>

namespace qx::host::pckey {

namespace {

// Scan code of the key that carries each ASCII character on a US keyboard (0: none).
constexpr std::array<std::uint8_t, 128> kScanOf = [] {
    std::array<std::uint8_t, 128> t{};
    // The strings follow the keyboard's rows, where scan codes run in sequence from the value in
    // first. Both strings of a row must line up: '2' and '@' are each at index 1 of the top row
    // and get 0x03.
    const char* rows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./"};
    const char* shifted[] = {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~", "|ZXCVBNM<>?"};
    const std::uint8_t first[] = {0x02, 0x10, 0x1E, 0x2B};
    for (int r = 0; r < 4; ++r)
        for (int i = 0; rows[r][i]; ++i) {
            t[static_cast<unsigned char>(rows[r][i])] = static_cast<std::uint8_t>(first[r] + i);
            t[static_cast<unsigned char>(shifted[r][i])] = static_cast<std::uint8_t>(first[r] + i);
        }
    t[' '] = 0x39;
    t['\r'] = 0x1C;
    t['\t'] = 0x0F;
    t[8] = 0x0E;
    t[27] = 0x01;
    return t;
}();

KeyInput make(std::uint8_t scan, std::uint8_t ascii, std::uint8_t mods = 0) {
    KeyInput k;
    k.scan = scan;
    k.ascii = ascii;
    k.mods = mods;
    return k;
}

// Both arrays are indexed by the numeric value of Pad, so their order must stay in step with that
// enum and with each other.
constexpr std::uint8_t kPadScan[] = {0x47, 0x48, 0x49, 0x4B, 0x4D, 0x4F, 0x50, 0x51, 0x52, 0x53};
constexpr char kPadDigit[] = {'7', '8', '9', '4', '6', '1', '2', '3', '0', '.'};

std::string lower(std::string_view s) {
    std::string r(s);
    for (auto& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

} // namespace

KeyInput ch(char c) {
    const auto u = static_cast<unsigned char>(c);
    // Control characters turn into Ctrl with a letter, so 3 becomes Ctrl-C. Return, Tab and
    // Backspace lie in the same range but have keys of their own and are left to the table.
    if (u >= 1 && u <= 26 && c != '\r' && c != '\t' && c != 8) return ctrl(static_cast<char>('A' + u - 1));
    return make(u < 128 ? kScanOf[u] : 0, u);
}

KeyInput ctrl(char letter) {
    const auto up = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(letter)));
    // This range maps to the control codes 0 to 31 by subtracting '@': 'c' is raised to 'C' and
    // gives ASCII 3 with scan code 0x2E. Characters outside it yield an empty key.
    if (up >= '@' && up <= '_')
        return make(kScanOf[std::tolower(up)] ? kScanOf[std::tolower(up)] : kScanOf[up],
                    static_cast<std::uint8_t>(up - '@'), kModCtrl);
    return make(0, 0);
}

KeyInput alt(char c) {
    const auto l = static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(c)));
    // The top row has its own block of codes with Alt, from 0x78 for '1' to 0x83 for '='. Letters
    // keep their usual scan code, and ASCII 0 sets them apart from plain typing.
    if (l >= '1' && l <= '9') return make(static_cast<std::uint8_t>(0x78 + l - '1'), 0, kModAlt);
    if (l == '0') return make(0x81, 0, kModAlt);
    if (l == '-') return make(0x82, 0, kModAlt);
    if (l == '=') return make(0x83, 0, kModAlt);
    if (l >= 'a' && l <= 'z') return make(kScanOf[l], 0, kModAlt);
    return make(0, 0, kModAlt); // not delivered by this BIOS
}

// F1 to F10 run from 0x3B to 0x44. The Shift, Ctrl and Alt versions below do the same from 0x54,
// 0x5E and 0x68; a number out of range gives scan code 0.
KeyInput fn(int n) { return n >= 1 && n <= 10 ? make(static_cast<std::uint8_t>(0x3A + n), 0) : make(0, 0); }
KeyInput shiftFn(int n) {
    return n >= 1 && n <= 10 ? make(static_cast<std::uint8_t>(0x53 + n), 0, kModLeftShift) : make(0, 0);
}
KeyInput ctrlFn(int n) {
    return n >= 1 && n <= 10 ? make(static_cast<std::uint8_t>(0x5D + n), 0, kModCtrl) : make(0, 0);
}
KeyInput altFn(int n) {
    return n >= 1 && n <= 10 ? make(static_cast<std::uint8_t>(0x67 + n), 0, kModAlt) : make(0, 0);
}
KeyInput enter() { return make(0x1C, 13); }
KeyInput esc() { return make(0x01, 27); }
KeyInput backspace() { return make(0x0E, 8); }
KeyInput tab() { return make(0x0F, 9); }
// Has the scan code of Tab, so ASCII 0 instead of 9 is what tells the two apart.
KeyInput shiftTab() { return make(0x0F, 0, kModLeftShift); }
KeyInput scrollLock() {
    KeyInput k;
    k.scroll_lock = true;
    return k;
}

KeyInput pad(Pad k) { return make(kPadScan[static_cast<int>(k)], 0); }

KeyInput ctrlPad(Pad k) {
    switch (k) {
    case Pad::Left: return make(0x73, 0, kModCtrl);
    case Pad::Right: return make(0x74, 0, kModCtrl);
    case Pad::End: return make(0x75, 0, kModCtrl);
    case Pad::PgDn: return make(0x76, 0, kModCtrl);
    case Pad::Home: return make(0x77, 0, kModCtrl);
    case Pad::PgUp: return make(0x84, 0, kModCtrl);
    default: return make(0, 0, kModCtrl); // enhanced-keyboard codes, not delivered
    }
}

KeyInput shiftPad(Pad k) {
    const int i = static_cast<int>(k);
    // Shift makes the keypad give its digit, so Home becomes scan code 0x47 with ASCII '7'.
    return make(kPadScan[i], static_cast<std::uint8_t>(kPadDigit[i]), kModLeftShift);
}

// Tries single characters, then fixed names, then function keys, then the prefixes. Names match in
// either case. On false, out may already have been overwritten with a rejected key, so callers
// should use it only on true.
bool byName(std::string_view name, KeyInput& out) {
    const std::string n = lower(name);
    static const std::pair<const char*, Pad> pads[] = {
        {"home", Pad::Home}, {"up", Pad::Up},     {"pgup", Pad::PgUp}, {"left", Pad::Left},
        {"right", Pad::Right}, {"end", Pad::End}, {"down", Pad::Down}, {"pgdn", Pad::PgDn},
        {"ins", Pad::Ins},   {"del", Pad::Del}};
    auto prefixed = [&](const char* p, std::string& rest) {
        const std::string ps(p);
        if (n.rfind(ps, 0) != 0) return false;
        rest = n.substr(ps.size());
        // A prefix with nothing after it does not match, so rest[0] can be read further down.
        return !rest.empty();
    };
    // Returns 0 for text that is not a function key, which the callers' if treats as no match;
    // stoi throws on a name such as "foo", hence the catch.
    auto fnum = [](const std::string& s) {
        if (s.size() < 2 || s[0] != 'f') return 0;
        try {
            return std::stoi(s.substr(1));
        } catch (...) {
            return 0;
        }
    };
    std::string rest;
    if (n.size() == 1) {
        // Uses the name as given, not the lowered copy, so that "A" and "a" stay different
        // characters.
        out = ch(name[0]);
        return true;
    }
    if (n == "enter") return out = enter(), true;
    if (n == "esc") return out = esc(), true;
    if (n == "bs" || n == "backspace") return out = backspace(), true;
    if (n == "tab") return out = tab(), true;
    if (n == "space") return out = ch(' '), true;
    if (n == "shift-tab") return out = shiftTab(), true;
    // Must come before the function key test, where 12 is out of range and would be refused. The
    // key has no scan code, so success is returned outright.
    if (n == "scrolllock" || n == "f12") return out = scrollLock(), true;
    for (auto& [pn, pk] : pads)
        if (n == pn) return out = pad(pk), true;
    if (int f = fnum(n)) return out = fn(f), out.scan != 0;
    if (prefixed("shift-", rest)) {
        if (int f = fnum(rest)) return out = shiftFn(f), out.scan != 0;
        for (auto& [pn, pk] : pads)
            if (rest == pn) return out = shiftPad(pk), true;
    }
    if (prefixed("ctrl-", rest)) {
        if (int f = fnum(rest)) return out = ctrlFn(f), out.scan != 0;
        for (auto& [pn, pk] : pads)
            if (rest == pn) return out = ctrlPad(pk), out.scan != 0;
        // Success is judged by the ASCII value here; '@' needs its own test because Ctrl-@
        // properly yields 0.
        if (rest.size() == 1) return out = ctrl(rest[0]), out.ascii != 0 || rest[0] == '@';
    }
    if (prefixed("alt-", rest)) {
        if (int f = fnum(rest)) return out = altFn(f), out.scan != 0;
        if (rest.size() == 1) return out = alt(rest[0]), out.scan != 0;
    }
    return false;
}

} // namespace qx::host::pckey
