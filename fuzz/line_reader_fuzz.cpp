// The line reader over arbitrary bytes: reading forwards and moving backwards (FREADLINE,
// FBOL, FREWIND) must agree on where lines start, for any window.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "dosfs/dosfs.h"
#include "fuzz_world.h"

namespace {

using qx::fuzz::check;

// Where lines start, straight from the model: at 0 and after every CR, Ctrl-Z and lone LF.
std::vector<int> lineStarts(const std::vector<std::uint8_t>& b) {
    std::vector<int> starts;
    if (!b.empty()) starts.push_back(0);
    for (std::size_t i = 0; i + 1 < b.size(); ++i) {
        const bool lf = b[i] == 10 && (i == 0 || b[i - 1] != 13);
        if (b[i] == 13 || b[i] == 26 || lf) starts.push_back(static_cast<int>(i + 1));
    }
    return starts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static qx::fuzz::World world;
    static const auto dos = world.boot();
    if (size < 1 || size > 4096) return 0;
    const int window = 2 + data[0] % 63;
    const std::vector<std::uint8_t> bytes(data + 1, data + size);
    world.scratch.write("F.TXT", std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    const int h = qx::FOPEN("C:\\F.TXT", 0);
    check(h >= 5, "open");
    const int length = static_cast<int>(bytes.size());
    const std::vector<int> starts = lineStarts(bytes);

    // Forwards: every line start is reached; every other stop is a full window on.
    std::vector<bool> isStart(bytes.size() + 1, false);
    for (int s : starts) isStart[static_cast<std::size_t>(s)] = true;
    std::vector<bool> reached(bytes.size() + 1, false);
    int p = 0;
    while (!qx::FEOF(h)) {
        reached[static_cast<std::size_t>(p)] = true;
        const std::string line = qx::FREADLINE(h, window);
        for (char c : line) check(c != 13 && c != 10 && c != 26 && c != 0, "line end in a line");
        const int next = qx::FTELL(h);
        check(next > p && next <= length, "forward progress");
        check(next == length || isStart[static_cast<std::size_t>(next)] || next == p + window, "forward stop");
        p = next;
    }
    for (int s : starts) check(reached[static_cast<std::size_t>(s)], "line start skipped");

    // Backwards: the start of the line holding any position, within one window. After a
    // final line end, the end of the file starts a line of its own.
    std::vector<int> own = starts;
    if (length > 0) {
        const std::uint8_t last = bytes.back();
        if (last == 13 || last == 26 || (last == 10 && (length < 2 || bytes[bytes.size() - 2] != 13))) own.push_back(length);
    }
    std::size_t k = 0;
    for (int q = 0; q <= length; ++q) {
        while (k + 1 < own.size() && own[k + 1] <= q) ++k;
        const int start = own.empty() ? 0 : own[k];
        qx::FSEEK(h, q);
        check(qx::FBOL(h, window) == std::max(start, q - window), "FBOL");
    }

    // From each line start one line back, when the line before fits in the window; and a
    // walk from the last line to the first when every line fits.
    bool allFit = true;
    for (std::size_t i = 1; i < starts.size(); ++i) {
        const bool fits = starts[i] - starts[i - 1] < window || (starts[i - 1] == 0 && starts[i] <= window);
        allFit = allFit && fits;
        qx::FSEEK(h, starts[i]);
        const int back = qx::FREWIND(h, window);
        check(back <= starts[i] && back >= starts[i] - window, "FREWIND range");
        if (fits) check(back == starts[i - 1], "FREWIND");
    }
    if (allFit && !starts.empty()) {
        qx::FSEEK(h, starts.back());
        for (std::size_t i = starts.size() - 1; i > 0; --i) check(qx::FREWIND(h, window) == starts[i - 1], "walk back");
    }
    qx::FCLOSE(h);
    return 0;
}
