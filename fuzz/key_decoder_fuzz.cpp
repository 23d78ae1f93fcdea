// The key decoder over any run of terminal reads: it must neither fail nor loop, give no more
// results than the reads each decode took, and decode the same reads alike.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/host/curses/key_decoder.h"

namespace {

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "key decoder: %s\n", what);
    std::abort();
}

// Three bytes a read: the first says character or key code, the others give the code. Codes
// cover characters, Esc and the whole range of ncurses key codes and beyond.
std::vector<qx::host::RawKey> readsOf(const std::uint8_t* data, std::size_t size) {
    std::vector<qx::host::RawKey> reads;
    for (std::size_t i = 0; i + 2 < size; i += 3) {
        const bool function = data[i] & 1;
        const int code = data[i + 1] | (data[i + 2] << 8);
        reads.push_back({function, (data[i] & 2) ? code % 0x80 : code});
    }
    return reads;
}

struct Outcome {
    std::vector<qx::host::Decoded> decoded;
    std::vector<std::size_t> taken; // reads consumed by each decode
};

Outcome decodeAll(const qx::host::KeyDecoder& d, const std::vector<qx::host::RawKey>& reads) {
    Outcome o;
    std::size_t at = 0;
    while (at < reads.size()) {
        const std::size_t start = at++;
        const auto more = [&]() -> std::optional<qx::host::RawKey> {
            if (at >= reads.size()) return std::nullopt;
            return reads[at++];
        };
        const auto got = d.decode(reads[start], more);
        check(got.size() <= at - start, "more results than reads");
        o.taken.push_back(at - start);
        o.decoded.insert(o.decoded.end(), got.begin(), got.end());
    }
    return o;
}

bool same(const Outcome& a, const Outcome& b) {
    if (a.taken != b.taken || a.decoded.size() != b.decoded.size()) return false;
    for (std::size_t i = 0; i < a.decoded.size(); ++i) {
        const auto &x = a.decoded[i], &y = b.decoded[i];
        if (x.kind != y.kind || x.key.scan != y.key.scan || x.key.ascii != y.key.ascii || x.key.mods != y.key.mods ||
            x.key.scroll_lock != y.key.scroll_lock)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 3 * 512) return 0;
    const qx::host::KeyDecoder decoder(data[0] & 1);
    const std::vector<qx::host::RawKey> reads = readsOf(data + 1, size - 1);
    const Outcome first = decodeAll(decoder, reads);
    check(same(first, decodeAll(decoder, reads)), "the same reads decoded differently");
    return 0;
}
