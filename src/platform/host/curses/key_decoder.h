#pragma once
// Turns the bytes a terminal sends into PC keystrokes and mouse reports. Pure: bytes go in as
// they were read, the time that passes without a byte is told with timePassed(), and keys and
// mouse reports come out of take(). A sequence cut between two reads is kept until the rest
// comes; a lone Esc (or the start of a sequence that never ends) gives up after
// kEscapeDelay without a byte. The sequences of the current terminal type are added with
// define() over the built-in forms of xterm, the VT220, rxvt and the Linux console.
#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/curses/mouse_report.h"
#include "platform/host/terminal.h"

namespace qx::host {

// How long a lone Esc waits for the rest of a sequence.
inline constexpr std::chrono::microseconds kEscapeDelay = std::chrono::milliseconds(25);

struct Decoded {
    enum Kind { Key, Mouse } kind = Key;
    KeyInput key;
    MouseReport mouse;
};

class KeyDecoder {
public:
    KeyDecoder();

    // The key a sequence stands for (replaces what it meant before). A key that is not
    // delivered (KeyInput{}) makes the sequence one that is read and thrown away.
    void define(std::string_view sequence, const KeyInput& key);
    bool defines(std::string_view sequence) const { return sequences_.count(std::string(sequence)) != 0; }

    // Bytes as they were read; what they complete can be taken at once.
    void add(std::string_view bytes);
    // That much time passed since the last add() or timePassed() without another byte.
    void timePassed(std::chrono::microseconds elapsed);
    // Keys and mouse reports decoded so far, in order.
    std::vector<Decoded> take();
    // True while bytes wait for the rest of a sequence; patience() is how long they may
    // still wait before timePassed() gives them up.
    bool pending() const { return !bytes_.empty(); }
    std::chrono::microseconds patience() const { return kEscapeDelay - waited_; }

private:
    struct Scan;
    // The defined sequence s starts with (the longest), or Wait while a longer one may come.
    struct Match {
        enum State { None, Wait, Found } state = None;
        std::size_t length = 0;
        KeyInput key;
    };
    Match match(std::string_view s, bool final) const;
    std::optional<Scan> scan(std::string_view s, bool final) const;
    std::optional<Scan> scanEscape(std::string_view s, bool final) const;
    void decode(bool final);

    std::map<std::string, KeyInput, std::less<>> sequences_;
    std::size_t longest_ = 0; // the longest sequence defined
    std::string bytes_;       // read, not yet decoded
    bool skipping_ = false;   // inside a control sequence too long to keep
    std::chrono::microseconds waited_{0};
    std::vector<Decoded> out_;
};

} // namespace qx::host
