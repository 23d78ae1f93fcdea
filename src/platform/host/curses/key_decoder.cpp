#include "platform/host/curses/key_decoder.h"

#include <curses.h>

#include "platform/host/cp437.h"
#include "platform/host/pc_keys.h"

namespace qx::host {

namespace {

constexpr int kEsc = 27;

bool delivered(const KeyInput& k) { return k.scan != 0 || k.ascii != 0 || k.scroll_lock; }

Decoded key(const KeyInput& k) {
    Decoded d;
    d.key = k;
    return d;
}

Decoded special(Decoded::Kind kind) {
    Decoded d;
    d.kind = kind;
    return d;
}

// The number of the plain function key (1..10) a key stands for, or 0.
int plainFunctionKey(const KeyInput& k) {
    if (k.mods != 0 || k.ascii != 0 || k.scan < 0x3B || k.scan > 0x44) return 0;
    return k.scan - 0x3A;
}

bool altable(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '=';
}

} // namespace

KeyDecoder::KeyDecoder(bool linuxConsole) {
    using pckey::Pad;
    for (int n = 1; n <= 10; ++n) {
        table_[KEY_F(n)] = pckey::fn(n);
        table_[KEY_F(24 + n)] = pckey::ctrlFn(n);
        table_[KEY_F(48 + n)] = pckey::altFn(n);
        table_[KEY_F((linuxConsole ? 10 : 12) + n)] = pckey::shiftFn(n);
    }
    if (!linuxConsole) table_[KEY_F(12)] = pckey::scrollLock();

    const std::pair<int, Pad> pads[] = {
        {KEY_HOME, Pad::Home}, {KEY_UP, Pad::Up},       {KEY_PPAGE, Pad::PgUp}, {KEY_LEFT, Pad::Left},
        {KEY_RIGHT, Pad::Right}, {KEY_END, Pad::End},   {KEY_DOWN, Pad::Down},  {KEY_NPAGE, Pad::PgDn},
        {KEY_IC, Pad::Ins},    {KEY_DC, Pad::Del},      {KEY_A1, Pad::Home},    {KEY_A3, Pad::PgUp},
        {KEY_C1, Pad::End},    {KEY_C3, Pad::PgDn},     {KEY_FIND, Pad::Home},  {KEY_SELECT, Pad::End}};
    for (auto [code, pad] : pads) table_[code] = pckey::pad(pad);
    const std::pair<int, Pad> shifted[] = {
        {KEY_SHOME, Pad::Home}, {KEY_SR, Pad::Up},       {KEY_SPREVIOUS, Pad::PgUp}, {KEY_SLEFT, Pad::Left},
        {KEY_SRIGHT, Pad::Right}, {KEY_SEND, Pad::End},  {KEY_SF, Pad::Down},        {KEY_SNEXT, Pad::PgDn},
        {KEY_SIC, Pad::Ins},    {KEY_SDC, Pad::Del}};
    for (auto [code, pad] : shifted) table_[code] = pckey::shiftPad(pad);
    table_[KEY_BTAB] = pckey::shiftTab();
    table_[KEY_BACKSPACE] = pckey::backspace();
    table_[KEY_ENTER] = pckey::enter();
}

void KeyDecoder::map(int code, const KeyInput& k) { table_[code] = k; }

std::optional<Decoded> KeyDecoder::character(int c) const {
    if (c == 127 || c == 8) return key(pckey::backspace());
    if (c == 13) return key(pckey::enter());
    if (c == 9) return key(pckey::tab());
    if (c == kEsc) return key(pckey::esc());
    if (c >= 0 && c < 32) return key(pckey::ctrl(static_cast<char>('@' + c)));
    if (c < 127) return key(pckey::ch(static_cast<char>(c)));
    if (c < 0xA0) return std::nullopt; // C1 controls
    const unsigned char b = unicodeToCp437(static_cast<char32_t>(c));
    if (b == '?') return std::nullopt; // no such character on the PC
    KeyInput k;
    k.ascii = b;
    return key(k);
}

std::optional<Decoded> KeyDecoder::plain(RawKey k) const {
    if (!k.function) return character(k.code);
    if (k.code == KEY_MOUSE) return special(Decoded::Mouse);
    if (k.code == KEY_RESIZE) return special(Decoded::Resize);
    const auto it = table_.find(k.code);
    if (it == table_.end() || !delivered(it->second)) return std::nullopt;
    return key(it->second);
}

// What follows a lone 27 that ncurses could not match: Alt with a key, or the rest of an
// escape sequence this terminal type does not describe (read and thrown away).
std::optional<Decoded> KeyDecoder::afterEscape(RawKey next, const std::function<std::optional<RawKey>()>& more,
                                               std::optional<RawKey>& leftover) const {
    if (next.function) {
        const auto it = table_.find(next.code);
        if (it == table_.end()) return std::nullopt;
        if (int n = plainFunctionKey(it->second)) return key(pckey::altFn(n));
        return std::nullopt; // Alt with a cursor key: not delivered by this keyboard
    }
    if (next.code == '[') {
        // CSI: parameter and intermediate bytes, then one final byte.
        while (auto c = more()) {
            if (!c->function && c->code >= 0x40 && c->code <= 0x7E) return std::nullopt;
            if (c->function || c->code < 0x20 || c->code > 0x3F) {
                leftover = c; // not part of the sequence: a key of its own
                return std::nullopt;
            }
        }
        return std::nullopt;
    }
    if (next.code == 'O') {
        if (more()) return std::nullopt; // SS3 and its one byte
        return key(pckey::alt('O'));
    }
    if (altable(next.code)) return key(pckey::alt(static_cast<char>(next.code)));
    return std::nullopt;
}

std::vector<Decoded> KeyDecoder::decode(RawKey first, const std::function<std::optional<RawKey>()>& more) const {
    std::vector<Decoded> out;
    RawKey k = first;
    for (;;) {
        if (k.function || k.code != kEsc) {
            if (auto d = plain(k)) out.push_back(*d);
            return out;
        }
        const auto next = more();
        if (!next) {
            out.push_back(key(pckey::esc())); // nothing followed within the short delay
            return out;
        }
        const bool startsAgain = !next->function && next->code == kEsc;
        const bool notKey = next->function && (next->code == KEY_MOUSE || next->code == KEY_RESIZE);
        if (startsAgain || notKey) {
            out.push_back(key(pckey::esc()));
            k = *next;
            continue;
        }
        std::optional<RawKey> leftover;
        if (auto d = afterEscape(*next, more, leftover)) out.push_back(*d);
        if (!leftover) return out;
        k = *leftover;
    }
}

} // namespace qx::host
