#include "platform/host/curses/runtime_keys.h"

#include <curses.h>

#include <string>
#include <unordered_map>

#include "platform/host/pc_keys.h"
// Last: it names every capability as a macro; only its table of names is wanted here.
#include <term.h>

namespace qx::host {

namespace {

using pckey::Pad;

// What each key capability stands for; every other key of the entry is read and thrown away.
std::unordered_map<std::string, KeyInput> meanings(bool linuxConsole) {
    std::unordered_map<std::string, KeyInput> m;
    const auto f = [](int n) { return "kf" + std::to_string(n); };
    for (int n = 1; n <= 10; ++n) {
        m[f(n)] = pckey::fn(n);
        m[f(24 + n)] = pckey::ctrlFn(n);
        m[f(48 + n)] = pckey::altFn(n);
        m[f((linuxConsole ? 10 : 12) + n)] = pckey::shiftFn(n);
    }
    if (!linuxConsole) m[f(12)] = pckey::scrollLock();
    const std::pair<const char*, KeyInput> named[] = {
        {"khome", pckey::pad(Pad::Home)},  {"kcuu1", pckey::pad(Pad::Up)},    {"kpp", pckey::pad(Pad::PgUp)},
        {"kcub1", pckey::pad(Pad::Left)},  {"kcuf1", pckey::pad(Pad::Right)}, {"kend", pckey::pad(Pad::End)},
        {"kcud1", pckey::pad(Pad::Down)},  {"knp", pckey::pad(Pad::PgDn)},    {"kich1", pckey::pad(Pad::Ins)},
        {"kdch1", pckey::pad(Pad::Del)},   {"ka1", pckey::pad(Pad::Home)},    {"ka3", pckey::pad(Pad::PgUp)},
        {"kc1", pckey::pad(Pad::End)},     {"kc3", pckey::pad(Pad::PgDn)},    {"kfnd", pckey::pad(Pad::Home)},
        {"kslt", pckey::pad(Pad::End)},
        {"kHOM", pckey::shiftPad(Pad::Home)}, {"kri", pckey::shiftPad(Pad::Up)},     {"kPRV", pckey::shiftPad(Pad::PgUp)},
        {"kLFT", pckey::shiftPad(Pad::Left)}, {"kRIT", pckey::shiftPad(Pad::Right)}, {"kEND", pckey::shiftPad(Pad::End)},
        {"kind", pckey::shiftPad(Pad::Down)}, {"kNXT", pckey::shiftPad(Pad::PgDn)},  {"kIC", pckey::shiftPad(Pad::Ins)},
        {"kDC", pckey::shiftPad(Pad::Del)},   {"kUP", pckey::shiftPad(Pad::Up)},     {"kDN", pckey::shiftPad(Pad::Down)},
        {"kLFT5", pckey::ctrlPad(Pad::Left)}, {"kRIT5", pckey::ctrlPad(Pad::Right)}, {"kHOM5", pckey::ctrlPad(Pad::Home)},
        {"kEND5", pckey::ctrlPad(Pad::End)},  {"kPRV5", pckey::ctrlPad(Pad::PgUp)},  {"kNXT5", pckey::ctrlPad(Pad::PgDn)},
        {"kcbt", pckey::shiftTab()},          {"kbs", pckey::backspace()},           {"kent", pckey::enter()},
    };
    for (const auto& [cap, key] : named) m[cap] = key;
    return m;
}

} // namespace

std::unordered_map<std::string, std::string> terminfoStrings(std::string_view prefix) {
    std::unordered_map<std::string, std::string> caps;
    const TERMTYPE* t = cur_term ? &cur_term->type : nullptr;
    if (!t) return caps;
    const auto put = [&](const char* name, const char* value) {
        if (name && value && value != reinterpret_cast<const char*>(-1) && std::string_view(name).substr(0, prefix.size()) == prefix)
            caps.emplace(name, value);
    };
    for (std::size_t i = 0; strnames[i] && i < t->num_Strings; ++i) put(strnames[i], t->Strings[i]);
#if NCURSES_XNAMES
    // The extended strings come last, their names after those of the extended booleans and
    // numbers.
    const std::size_t firstExt = static_cast<std::size_t>(t->num_Strings - t->ext_Strings);
    for (std::size_t k = 0; k < t->ext_Strings; ++k) put(t->ext_Names[t->ext_Booleans + t->ext_Numbers + k], t->Strings[firstExt + k]);
#endif
    return caps;
}

void addTerminfoKeys(KeyDecoder& decoder, bool linuxConsole) {
    const auto meaning = meanings(linuxConsole);
    const auto strings = terminfoStrings("k"); // the keys' capabilities
    const auto capability = [&strings](const std::string& name) {
        const auto it = strings.find(name);
        return it == strings.end() ? std::string() : it->second;
    };
    const auto add = [&](const std::string& cap) {
        // The mouse report's start is decoded as a report; a single byte other than
        // Backspace (the Linux console's Ctrl-Z as "suspend") stays the key it is.
        if (cap == "kmous") return;
        const std::string seq = capability(cap);
        if (seq.empty() || (seq.size() == 1 && cap != "kbs")) return;
        const auto it = meaning.find(cap);
        if (it != meaning.end()) decoder.define(seq, it->second);
        else if (!decoder.defines(seq)) decoder.define(seq, KeyInput{});
    };
    for (const char* const* name = strnames; *name; ++name)
        if ((*name)[0] == 'k') add(*name);
    // Extended capabilities: the cursor block with modifiers (2 Shift ... 8 Ctrl-Alt-Shift).
    for (const char* base : {"kDC", "kDN", "kEND", "kHOM", "kIC", "kLFT", "kNXT", "kPRV", "kRIT", "kUP"}) {
        add(base);
        for (int mod = 2; mod <= 8; ++mod) add(base + std::to_string(mod));
    }
}

} // namespace qx::host
