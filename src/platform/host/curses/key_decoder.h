#pragma once
// Turns what ncurses reads (characters and KEY_ codes) into PC keystrokes. Pure: the codes of
// keys that terminfo names only at run time (Ctrl-Left, ...) are added with map(), so the same
// table serves every terminal type and the tests.
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/host/terminal.h"

namespace qx::host {

// One read of ncurses: a character (function false, code a Unicode code point) or a key code.
struct RawKey {
    bool function = false;
    int code = 0;
};

struct Decoded {
    enum Kind { Key, Mouse, Resize } kind = Key;
    KeyInput key;
};

class KeyDecoder {
public:
    // linuxConsole: the Linux console's keymap sends F11..F20 for Shift-F1..Shift-F10.
    explicit KeyDecoder(bool linuxConsole = false);

    // The key a run-time code stands for (replaces what the code meant before).
    void map(int code, const KeyInput& key);
    bool knows(int code) const { return table_.count(code) != 0; }

    // Decodes the input that starts with first. more() yields the next read that is already
    // there, without waiting, or nothing. Returns what the input meant: nothing for keys this
    // keyboard does not deliver, two results for an Esc followed by a key that is not Alt-able.
    std::vector<Decoded> decode(RawKey first, const std::function<std::optional<RawKey>()>& more) const;

private:
    std::optional<Decoded> plain(RawKey k) const;
    std::optional<Decoded> character(int c) const;
    std::optional<Decoded> afterEscape(RawKey next, const std::function<std::optional<RawKey>()>& more,
                                       std::optional<RawKey>& leftover) const;
    std::unordered_map<int, KeyInput> table_;
};

} // namespace qx::host
