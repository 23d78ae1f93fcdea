// The viewer's reading of arbitrary bytes: the forward search (the text finder, and FLOCATE
// over the file, across the seam of its read blocks when the bytes are put there) finds the
// first match a plain scan finds; tab expansion and the UTF-8 view keep to their rules; and
// the viewer itself, paged, scrolled and searched by keys, ends on Esc with its place inside
// the file.
//
// Input: flags (fold, seam, number of keys), the search text's length and bytes, where the
// search starts, the keys, then the file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

#include "console/console.h"
#include "console/registers.h"
#include "dosfs/files.h"
#include "dosfs/text_finder.h"
#include "dosfs/textfile.h"
#include "filemgr/viewer.h"
#include "platform/user_text.h"
#include "fuzz_world.h"
#include "shell/program_state.h"

namespace {

using qx::dosfs::Fold;
using qx::dosfs::TextFinder;
using qx::fuzz::check;

// The read block of the search: bytes put just before its end are searched across the seam.
constexpr std::size_t kSearchBlock = 256 << 10;

unsigned char folded(unsigned char b, Fold f) {
    if (f == Fold::ToCapitals && b >= 'a' && b <= 'z') return static_cast<unsigned char>(b - 32);
    if (f == Fold::ToSmall && b >= 'A' && b <= 'Z') return static_cast<unsigned char>(b + 32);
    return b;
}

// The first offset from `from` where the text stands in the bytes, folded; npos for none.
std::size_t plainFind(std::string_view bytes, std::string_view text, Fold f, std::size_t from) {
    for (std::size_t i = from; i + text.size() <= bytes.size(); ++i) {
        std::size_t k = 0;
        while (k < text.size() && folded(static_cast<unsigned char>(bytes[i + k]), f) == static_cast<unsigned char>(text[k])) ++k;
        if (k == text.size()) return i;
    }
    return std::string_view::npos;
}

void checkTabs(std::string_view line) {
    const std::string out = qx::TABEXPAND(line, 8);
    std::string model;
    for (char c : line) {
        if (c == '\t') model.append(8 - model.size() % 8, ' ');
        else model.push_back(c);
    }
    check(out == model, "tabs expanded to stops every 8 columns");
}

void checkShown(std::string_view bytes) {
    const std::string shown = qx::usertext::shownPiece(bytes);
    check(shown.size() <= bytes.size(), "the shown text longer than its bytes");
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        check(shown == bytes, "plain ASCII shown as it is");
}

struct Plan {
    Fold fold = Fold::None;
    bool seam = false;
    std::string text;
    std::size_t startChoice = 0;
    std::string keys;
    std::string_view file;
};

std::optional<Plan> planOf(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return std::nullopt;
    Plan p;
    p.fold = static_cast<Fold>(data[0] % 3);
    p.seam = (data[0] & 0x04) != 0;
    const std::size_t keys = data[0] >> 3;
    const std::size_t textSize = 1 + data[1] % 16;
    std::size_t at = 2;
    if (size < at + textSize + 1 + keys) return std::nullopt;
    p.text.assign(reinterpret_cast<const char*>(data + at), textSize);
    at += textSize;
    p.startChoice = data[at++];
    p.keys.assign(reinterpret_cast<const char*>(data + at), keys);
    at += keys;
    p.file = std::string_view(reinterpret_cast<const char*>(data + at), size - at);
    return p;
}

void checkSearch(qx::fuzz::World& world, const Plan& p) {
    const TextFinder finder(p.text, p.fold);
    const std::vector<std::uint8_t> exact(p.file.begin(), p.file.end()); // no byte beyond to read
    const std::size_t direct = finder.find(exact.data(), exact.size());
    const std::size_t plain = plainFind(p.file, p.text, p.fold, 0);
    check(direct == (plain == std::string_view::npos ? TextFinder::kNotFound : plain), "the text finder");

    // FLOCATE from a place in the file, the bytes before the seam when asked for.
    const std::string filler = p.seam ? std::string(kSearchBlock - p.startChoice % 64, 'x') : std::string();
    const std::string file = filler + std::string(p.file);
    world.scratch.write("S.TXT", file);
    const std::size_t from = filler.size() + (p.file.empty() ? 0 : p.startChoice % (p.file.size() + 1));
    const int h = qx::FOPEN("C:\\S.TXT", 0);
    check(h >= 0, "open");
    qx::FSEEK64(h, static_cast<std::int64_t>(from));
    const std::optional<bool> caseSwitch =
        p.fold == Fold::None ? std::nullopt : std::optional<bool>(p.fold == Fold::ToCapitals);
    const std::int64_t got = qx::FLOCATE(h, p.text, caseSwitch);
    const std::size_t want = plainFind(file, p.text, p.fold, from);
    if (want == std::string_view::npos) {
        check(got == -2, "FLOCATE found what is not there");
        check(qx::FTELL64(h) == static_cast<std::int64_t>(from), "the place kept when not found");
    } else {
        check(got == static_cast<std::int64_t>(want), "FLOCATE's first match");
        check(qx::FTELL64(h) == got, "the place at the match");
    }
    qx::FCLOSE(h);
}

// The viewer over the file with the keys; Esc at the end.
void view(qx::fuzz::World& world, const Plan& p) {
    static const char* const kKeys[] = {"Down", "Up", "PgDn", "PgUp", "Ctrl-End", "Ctrl-Home", "Right",
                                        "Left", "Home", "End", "Alt-S", "Alt-A", "F12"};
    world.scratch.write("V.TXT", p.file);
    bool scrollLock = false; // on, the window moves instead: it is put off again before Esc
    for (char k : p.keys) {
        const char* name = kKeys[static_cast<unsigned char>(k) % std::size(kKeys)];
        world.term.key(name);
        scrollLock = scrollLock != (std::string_view(name) == "F12");
        if (std::string_view(name) == "Alt-S") {
            // Typed as the user would: printable characters only.
            std::string typed;
            for (char c : p.text)
                if (c >= ' ' && c < 127) typed.push_back(c);
            world.term.type(typed).key("Enter");
        }
        // "Not Found" stands for 38 ticks, or until a key: the time passes first.
        if (name[0] == 'A') world.term.waitTicks(40);
    }
    if (scrollLock) world.term.key("F12");
    world.term.key("Esc");
    qx::ProgramStateScope state;
    qx::M_DATA(qx::kShadowPos, 0);
    qx::M_DATA(qx::kLowestRow, 23);
    qx::program().MODEIN = 24;
    int top = 1, left = 0, bottom = 23, right = 79;
    qx::MAXVIEW(top, left, bottom, right, std::string("C:\\V.TXT"));
    check(world.term.scriptDone(), "the viewer ended before its keys");
    const int offset = qx::M_DATA(qx::kViewerOffset);
    check(offset >= 0 && static_cast<std::size_t>(offset) <= p.file.size(), "the viewer's place inside the file");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static qx::fuzz::World world;
    static const auto dos = world.boot();
    static qx::ConsoleScope console(world.machine);
    if (size > 16 * 1024) return 0;
    const auto plan = planOf(data, size);
    if (!plan) return 0;
    checkSearch(world, *plan);
    for (const auto& line : qx::fuzz::modelLines(plan->file)) {
        checkTabs(line.text);
        checkShown(line.text);
    }
    view(world, *plan);
    return 0;
}
