#include "platform/host/curses/key_decoder.h"

#include <algorithm>

#include "platform/host/cp437.h"
#include "platform/host/pc_keys.h"

namespace qx::host {

namespace {

constexpr char kEsc = 27;
// A longer control sequence is no key of any terminal: skipped to its end, never kept whole.
constexpr std::size_t kLongestControl = 64;

using pckey::Pad;

struct Builtin {
    std::string seq; // after Esc
    KeyInput key;
};

// Sequences terminals send whatever their terminfo entry says (xterm keys inside tmux, ...).
// Those of the current terminal type are defined over them.
const std::vector<Builtin>& builtins() {
    static const std::vector<Builtin> table = [] {
        const KeyInput none{};
        std::vector<Builtin> t = {
            {"[1~", pckey::pad(Pad::Home)}, {"[H", pckey::pad(Pad::Home)}, {"OH", pckey::pad(Pad::Home)},
            {"[7~", pckey::pad(Pad::Home)}, {"[4~", pckey::pad(Pad::End)}, {"[F", pckey::pad(Pad::End)},
            {"OF", pckey::pad(Pad::End)},   {"[8~", pckey::pad(Pad::End)}, {"[2~", pckey::pad(Pad::Ins)},
            {"[3~", pckey::pad(Pad::Del)},  {"[5~", pckey::pad(Pad::PgUp)}, {"[6~", pckey::pad(Pad::PgDn)},
            {"[A", pckey::pad(Pad::Up)},    {"[B", pckey::pad(Pad::Down)}, {"[C", pckey::pad(Pad::Right)},
            {"[D", pckey::pad(Pad::Left)},  {"OA", pckey::pad(Pad::Up)},   {"OB", pckey::pad(Pad::Down)},
            {"OC", pckey::pad(Pad::Right)}, {"OD", pckey::pad(Pad::Left)},
            // Ctrl with the cursor block: xterm and rxvt forms
            {"[1;5D", pckey::ctrlPad(Pad::Left)}, {"[1;5C", pckey::ctrlPad(Pad::Right)},
            {"[1;5H", pckey::ctrlPad(Pad::Home)}, {"[1;5F", pckey::ctrlPad(Pad::End)},
            {"[5;5~", pckey::ctrlPad(Pad::PgUp)}, {"[6;5~", pckey::ctrlPad(Pad::PgDn)},
            {"[1;5A", none}, {"[1;5B", none}, {"[2;5~", none}, {"[3;5~", none},
            {"Od", pckey::ctrlPad(Pad::Left)}, {"Oc", pckey::ctrlPad(Pad::Right)},
            {"[7^", pckey::ctrlPad(Pad::Home)}, {"[8^", pckey::ctrlPad(Pad::End)},
            {"[5^", pckey::ctrlPad(Pad::PgUp)}, {"[6^", pckey::ctrlPad(Pad::PgDn)},
            // Shift with the cursor block: the keypad's digits
            {"[1;2A", pckey::shiftPad(Pad::Up)}, {"[1;2B", pckey::shiftPad(Pad::Down)},
            {"[1;2C", pckey::shiftPad(Pad::Right)}, {"[1;2D", pckey::shiftPad(Pad::Left)},
            {"[1;2H", pckey::shiftPad(Pad::Home)}, {"[1;2F", pckey::shiftPad(Pad::End)},
            {"[5;2~", pckey::shiftPad(Pad::PgUp)}, {"[6;2~", pckey::shiftPad(Pad::PgDn)},
            {"[2;2~", pckey::shiftPad(Pad::Ins)}, {"[3;2~", pckey::shiftPad(Pad::Del)},
            {"[a", pckey::shiftPad(Pad::Up)}, {"[b", pckey::shiftPad(Pad::Down)},
            {"[c", pckey::shiftPad(Pad::Right)}, {"[d", pckey::shiftPad(Pad::Left)},
            {"[Z", pckey::shiftTab()},
            // Function keys, VT100, VT220 and Linux-console forms
            {"OP", pckey::fn(1)}, {"OQ", pckey::fn(2)}, {"OR", pckey::fn(3)}, {"OS", pckey::fn(4)},
            {"[11~", pckey::fn(1)}, {"[12~", pckey::fn(2)}, {"[13~", pckey::fn(3)}, {"[14~", pckey::fn(4)},
            {"[[A", pckey::fn(1)}, {"[[B", pckey::fn(2)}, {"[[C", pckey::fn(3)}, {"[[D", pckey::fn(4)},
            {"[[E", pckey::fn(5)}, {"[15~", pckey::fn(5)}, {"[17~", pckey::fn(6)}, {"[18~", pckey::fn(7)},
            {"[19~", pckey::fn(8)}, {"[20~", pckey::fn(9)}, {"[21~", pckey::fn(10)}, {"[24~", pckey::scrollLock()},
        };
        // xterm's modified function keys: ;2 Shift, ;5 Ctrl, ;3 Alt.
        static const std::string kFinal[] = {"P", "Q", "R", "S", "15~", "17~", "18~", "19~", "20~", "21~"};
        for (int n = 1; n <= 10; ++n) {
            const std::string& f = kFinal[n - 1];
            const auto seq = [&](char mod) {
                return f.size() == 1 ? "[1;" + std::string(1, mod) + f : "[" + f.substr(0, 2) + ";" + std::string(1, mod) + "~";
            };
            const std::pair<char, KeyInput> mods[] = {{'2', pckey::shiftFn(n)}, {'5', pckey::ctrlFn(n)}, {'3', pckey::altFn(n)}};
            for (const auto& [mod, key] : mods) t.push_back({seq(mod), key});
        }
        return t;
    }();
    return table;
}

Decoded key(const KeyInput& k) {
    Decoded d;
    d.key = k;
    return d;
}

bool delivered(const KeyInput& k) { return k.scan != 0 || k.ascii != 0 || k.scroll_lock; }

// The number of the plain function key (1..10) a key stands for, or 0.
int plainFunctionKey(const KeyInput& k) {
    if (k.mods != 0 || k.ascii != 0 || k.scan < 0x3B || k.scan > 0x44) return 0;
    return k.scan - 0x3A;
}

// The bytes of a control sequence: parameters and intermediates, then one final byte.
bool isParameter(char c) { return c >= 0x20 && c <= 0x3F; }
bool isFinal(char c) { return c >= 0x40 && c <= 0x7E; }

bool altable(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '=';
}

std::optional<Decoded> character(char32_t c) {
    if (c == 127 || c == 8) return key(pckey::backspace());
    if (c == 13) return key(pckey::enter());
    if (c == 9) return key(pckey::tab());
    if (c == 27) return key(pckey::esc());
    if (c < 32) return key(pckey::ctrl(static_cast<char>('@' + c)));
    if (c < 127) return key(pckey::ch(static_cast<char>(c)));
    if (c < 0xA0) return std::nullopt; // C1 controls
    const unsigned char b = unicodeToCp437(c);
    if (b == '?') return std::nullopt; // no such character on the PC
    KeyInput k;
    k.ascii = b;
    return key(k);
}

// The UTF-8 character s starts with: its length and code point, or the bytes to skip when
// they are no character; nothing when s ends inside it.
struct Utf8 {
    std::size_t length;
    std::optional<char32_t> code;
};

std::optional<Utf8> utf8(std::string_view s) {
    const auto lead = static_cast<unsigned char>(s[0]);
    if (lead < 0x80) return Utf8{1, lead};
    const std::size_t more = lead >= 0xC2 && lead <= 0xDF ? 1 : lead >= 0xE0 && lead <= 0xEF ? 2 : lead >= 0xF0 && lead <= 0xF4 ? 3 : 0;
    if (more == 0) return Utf8{1, std::nullopt};
    char32_t c = lead & (0x3F >> more);
    for (std::size_t i = 1; i <= more; ++i) {
        if (i >= s.size()) return std::nullopt;
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80) return Utf8{i, std::nullopt};
        c = (c << 6) | (b & 0x3F);
    }
    const char32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (c < least[more] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return Utf8{more + 1, std::nullopt};
    return Utf8{more + 1, c};
}

// An SGR mouse report's parameters, "button;column;row", 1-based.
std::optional<MouseReport> sgrMouse(std::string_view params, bool release) {
    int v[3] = {0, 0, 0};
    int n = 0;
    bool digits = false;
    for (char c : params) {
        if (c == ';') {
            if (!digits || ++n > 2) return std::nullopt;
            digits = false;
        } else if (c >= '0' && c <= '9') {
            v[n] = v[n] * 10 + (c - '0');
            if (v[n] > 100000) return std::nullopt;
            digits = true;
        } else {
            return std::nullopt;
        }
    }
    if (n != 2 || !digits || v[1] < 1 || v[2] < 1) return std::nullopt;
    return mouseReport(v[0], v[2] - 1, v[1] - 1, release);
}

Decoded mouse(const MouseReport& r) {
    Decoded d;
    d.kind = Decoded::Mouse;
    d.mouse = r;
    return d;
}

} // namespace

// What the bytes at the front stand for: length bytes, read as result (nothing: thrown away).
struct KeyDecoder::Scan {
    std::size_t length = 0;
    std::optional<Decoded> result;
    bool overlong = false; // a control sequence too long to keep: its rest is skipped
};

KeyDecoder::KeyDecoder() {
    for (const auto& b : builtins()) define(std::string(1, kEsc) + b.seq, b.key);
}

void KeyDecoder::define(std::string_view sequence, const KeyInput& k) {
    if (sequence.empty()) return;
    sequences_.insert_or_assign(std::string(sequence), k);
    longest_ = std::max(longest_, sequence.size());
}

void KeyDecoder::add(std::string_view bytes) {
    if (bytes.empty()) return;
    bytes_.append(bytes);
    waited_ = std::chrono::microseconds(0);
    decode(false);
}

void KeyDecoder::timePassed(std::chrono::microseconds elapsed) {
    if (bytes_.empty()) return;
    waited_ += elapsed;
    if (waited_ < kEscapeDelay) return;
    waited_ = std::chrono::microseconds(0);
    decode(true);
}

std::vector<Decoded> KeyDecoder::take() {
    std::vector<Decoded> out;
    out.swap(out_);
    return out;
}

void KeyDecoder::decode(bool final) {
    std::size_t at = 0;
    while (at < bytes_.size()) {
        if (skipping_) {
            const char c = bytes_[at];
            if (isParameter(c) || isFinal(c)) ++at;
            skipping_ = isParameter(c);
            continue;
        }
        const auto s = scan(std::string_view(bytes_).substr(at), final);
        if (!s) break;
        if (s->result) out_.push_back(*s->result);
        skipping_ = s->overlong;
        at += s->length;
    }
    bytes_.erase(0, at);
}

KeyDecoder::Match KeyDecoder::match(std::string_view s, bool final) const {
    if (!final && s.size() < longest_) {
        const auto it = sequences_.upper_bound(s);
        if (it != sequences_.end() && it->first.starts_with(s)) return {Match::Wait, 0, {}};
    }
    for (std::size_t n = std::min(s.size(), longest_); n > 0; --n) {
        const auto it = sequences_.find(s.substr(0, n));
        if (it != sequences_.end()) return {Match::Found, n, it->second};
    }
    return {Match::None, 0, {}};
}

std::optional<KeyDecoder::Scan> KeyDecoder::scan(std::string_view s, bool final) const {
    const Match m = match(s, final);
    if (m.state == Match::Wait) return std::nullopt;
    if (m.state == Match::Found) return Scan{m.length, delivered(m.key) ? std::optional(key(m.key)) : std::nullopt};
    if (s[0] == kEsc) return scanEscape(s, final);
    const auto c = utf8(s);
    if (!c) {
        if (!final) return std::nullopt;
        return Scan{s.size(), std::nullopt};
    }
    return Scan{c->length, c->code ? character(*c->code) : std::nullopt};
}

// Esc and what follows it that is no defined sequence: Esc alone, Alt with a key, a mouse
// report, or a control sequence this terminal type does not describe (thrown away whole).
std::optional<KeyDecoder::Scan> KeyDecoder::scanEscape(std::string_view s, bool final) const {
    const Scan lone{1, key(pckey::esc())};
    if (s.size() == 1) return final ? std::optional(lone) : std::nullopt;
    const char next = s[1];
    if (next == kEsc) {
        // Esc before a function key is Alt with it; before another key of the table, a key
        // this keyboard does not deliver. Otherwise the first Esc is a key of its own.
        const Match m = match(s.substr(1), final);
        if (m.state == Match::Wait) return std::nullopt;
        if (m.state == Match::None) return lone;
        const int f = plainFunctionKey(m.key);
        return Scan{m.length + 1, f ? std::optional(key(pckey::altFn(f))) : std::nullopt};
    }
    if (next == '[') {
        if (s.size() >= 3 && s[2] == 'M') {
            // X10 report: button + 32, column + 33, row + 33, as raw bytes.
            if (s.size() < 6) return final ? std::optional(Scan{s.size(), std::nullopt}) : std::nullopt;
            const int b = static_cast<unsigned char>(s[3]) - 32;
            const int col = static_cast<unsigned char>(s[4]) - 33, row = static_cast<unsigned char>(s[5]) - 33;
            Scan r{6, std::nullopt};
            if (b >= 0 && col >= 0 && row >= 0) r.result = mouse(mouseReport(b, row, col, false));
            return r;
        }
        // CSI: parameter and intermediate bytes, then one final byte.
        std::size_t i = 2;
        while (i < s.size() && i < kLongestControl && isParameter(s[i])) ++i;
        if (i == s.size()) return final ? std::optional(Scan{i, std::nullopt}) : std::nullopt;
        if (i == kLongestControl) return Scan{i, std::nullopt, true};
        if (!isFinal(s[i])) return Scan{i, std::nullopt}; // not part of it: a key of its own
        Scan r{i + 1, std::nullopt};
        if (s[2] == '<' && (s[i] == 'M' || s[i] == 'm'))
            if (const auto m = sgrMouse(s.substr(3, i - 3), s[i] == 'm')) r.result = mouse(*m);
        return r;
    }
    if (next == 'O') {
        // SS3 and its one byte; Esc O alone is Alt-O.
        if (s.size() == 2) return final ? std::optional(Scan{2, key(pckey::alt('O'))}) : std::nullopt;
        if (isParameter(s[2]) || isFinal(s[2])) return Scan{3, std::nullopt};
        return Scan{2, key(pckey::alt('O'))};
    }
    if (altable(next)) return Scan{2, key(pckey::alt(next))};
    // Alt with a key the BIOS does not deliver: both thrown away.
    const auto c = utf8(s.substr(1));
    if (!c) return final ? std::optional(Scan{s.size(), std::nullopt}) : std::nullopt;
    return Scan{1 + c->length, std::nullopt};
}

} // namespace qx::host
