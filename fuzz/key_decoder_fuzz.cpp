// The terminal's raw input bytes through the key decoder, as they arrive: however the bytes
// are cut into reads, with pauses shorter than the Esc delay between them, they decode as one
// read does; with longer pauses anywhere the decoder still ends, keeps no more than a short
// sequence waiting, and gives at most one result per byte.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/curses/key_decoder.h"
#include "platform/host/pc_keys.h"

namespace {

using namespace qx::host;

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "key decoder: %s\n", what);
    std::abort();
}

bool same(const std::vector<Decoded>& a, const std::vector<Decoded>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const Decoded &x = a[i], &y = b[i];
        if (x.kind != y.kind) return false;
        if (x.kind == Decoded::Key && (x.key.scan != y.key.scan || x.key.ascii != y.key.ascii || x.key.mods != y.key.mods ||
                                       x.key.scroll_lock != y.key.scroll_lock))
            return false;
        if (x.kind == Decoded::Mouse && (x.mouse.action != y.mouse.action || x.mouse.button != y.mouse.button ||
                                         x.mouse.row != y.mouse.row || x.mouse.col != y.mouse.col))
            return false;
    }
    return true;
}

KeyDecoder decoderFor(std::uint8_t plan) {
    KeyDecoder d;
    if (plan & 0x80) {
        // A terminal type's own sequences over the built-in ones (the Linux console's kind).
        d.define("\x1b[24~", pckey::shiftFn(2));
        d.define("\x1b[[", pckey::fn(7));
        d.define("\x1b[1;5A", pckey::ctrlPad(pckey::Pad::Home));
        d.define("\x7f", pckey::backspace());
    }
    return d;
}

// The bytes in reads of 1 to most bytes, with the given pause after each read.
std::vector<Decoded> inReads(std::uint8_t plan, std::string_view bytes, std::chrono::microseconds pause) {
    KeyDecoder d = decoderFor(plan);
    std::vector<Decoded> out;
    const std::size_t most = 1 + (plan & 0x0F);
    std::uint32_t rng = plan * 2654435761u + 1;
    MouseButtonsTracker buttons;
    for (std::size_t at = 0; at < bytes.size();) {
        rng = rng * 1103515245u + 12345u;
        const std::size_t n = std::min(bytes.size() - at, 1 + (rng >> 16) % most);
        d.add(bytes.substr(at, n));
        at += n;
        d.timePassed(pause);
        for (const Decoded& x : d.take()) {
            if (x.kind == Decoded::Mouse) buttons.onReport(x.mouse);
            out.push_back(x);
        }
        check(!d.pending() || d.patience() > std::chrono::microseconds(0), "a wait that never ends");
    }
    d.timePassed(kEscapeDelay);
    check(!d.pending(), "bytes kept after the Esc delay");
    for (const Decoded& x : d.take()) out.push_back(x);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 4096) return 0;
    const std::uint8_t plan = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    KeyDecoder whole = decoderFor(plan);
    whole.add(bytes);
    whole.timePassed(kEscapeDelay);
    const std::vector<Decoded> once = whole.take();
    check(once.size() <= bytes.size(), "more results than bytes");
    check(same(once, inReads(plan, bytes, kEscapeDelay - std::chrono::microseconds(1))), "reads decoded otherwise");
    check(inReads(plan, bytes, kEscapeDelay).size() <= bytes.size(), "more results than bytes, with pauses");
    return 0;
}
