// The text editor's buffer on arbitrary bytes and keys. The text comes back as it went in
// (less the soft breaks 8Dh 0Ah of a memo text); every line fits the line length after every
// step; the cursor stays inside the text; typing, Enter, Backspace and Del change the text
// exactly at the cursor, a character at a time in the line's coding, soft breaks being no
// characters; and a memo text written with its soft breaks reads back to the same text.
//
// Input: line length, tab width, flags (soft breaks, the typed break, insert mode, the user's
// text in UTF-8, CP437 or the PC's own), the number of steps and the steps, then the text.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz_world.h"
#include "ui/text_editor_buffer.h"

namespace {

using namespace qx::textedit;
using qx::fuzz::check;

std::string withoutSoftBreaks(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\x8D' && i + 1 < s.size() && s[i + 1] == '\n') {
            ++i;
            continue;
        }
        out.push_back(s[i]);
    }
    return out;
}

// The cursor's offset in the text without soft breaks.
std::size_t offsetOf(const EditBuffer& b) {
    std::size_t o = 0;
    for (std::size_t i = 0; i < b.cursor().line; ++i) o += b.lines()[i].bytes.size() + breakBytes(b.lines()[i].brk, false).size();
    return o + b.cursor().idx;
}

void checkShape(const EditBuffer& b, const Layout& layout) {
    const LineStore& lines = b.lines();
    check(lines.size() > 0, "a text of no lines");
    check(b.cursor().line < lines.size() && b.cursor().idx <= lines[b.cursor().line].bytes.size(), "the cursor inside the text");
    const Line& at = lines[b.cursor().line];
    const std::size_t idx = b.cursor().idx;
    check(idx == 0 || charEnd(at.bytes, charBefore(at.bytes, idx, at.coding), at.coding) == idx,
          "the cursor where a character starts");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        check(breakPos(lines[i].bytes, lines[i].coding, layout) == lines[i].bytes.size(), "a line longer than the line length");
        check((lines[i].brk == Break::None) == (i + 1 == lines.size()), "a break ends every line but the last");
    }
}

struct Step {
    std::string text;
    std::size_t cursor;
};

// What a step must make of the text, for the steps that change it at the cursor; nothing for
// the others.
std::optional<Step> expected(const EditBuffer& b, const std::string& text, int op, unsigned char c, bool insert, Break typed) {
    const std::size_t o = offsetOf(b);
    const Pos cur = b.cursor();
    const Line& line = b.lines()[cur.line];
    std::string t = text;
    switch (op) {
    case 10: {
        const std::string typedBytes = qx::usertext::typed(c, line.coding);
        if (insert || cur.idx >= line.bytes.size()) t.insert(o, typedBytes);
        else t.replace(o, charEnd(line.bytes, cur.idx, line.coding) - cur.idx, typedBytes);
        return Step{t, o + typedBytes.size()};
    }
    case 11: {
        const std::string_view brk = breakBytes(typed, false);
        t.insert(o, brk);
        return Step{t, o + brk.size()};
    }
    case 12: {
        if (cur.idx > 0) {
            const std::size_t n = cur.idx - charBefore(line.bytes, cur.idx, line.coding);
            return Step{t.erase(o - n, n), o - n};
        }
        if (cur.line == 0) return Step{t, o};
        const Line& prev = b.lines()[cur.line - 1];
        const std::size_t n = prev.brk == Break::Soft && !prev.bytes.empty()
                                  ? prev.bytes.size() - charBefore(prev.bytes, prev.bytes.size(), prev.coding)
                                  : breakBytes(prev.brk, false).size();
        return Step{t.erase(o - n, n), o - n};
    }
    case 13: {
        if (cur.idx < line.bytes.size()) return Step{t.erase(o, charEnd(line.bytes, cur.idx, line.coding) - cur.idx), o};
        if (cur.line + 1 == b.lines().size()) return Step{t, o};
        if (line.brk != Break::Soft) return Step{t.erase(o, breakBytes(line.brk, false).size()), o};
        const Line& next = b.lines()[cur.line + 1];
        return Step{next.bytes.empty() ? t : t.erase(o, charEnd(next.bytes, 0, next.coding)), o};
    }
    default:
        return std::nullopt;
    }
}

void apply(EditBuffer& b, int op, unsigned char c, bool insert) {
    switch (op) {
    case 0: b.left(); break;
    case 1: b.right(); break;
    case 2: b.up(1 + c % 3); break;
    case 3: b.down(1 + c % 3); break;
    case 4: b.home(); break;
    case 5: b.end(); break;
    case 6: b.wordLeft(); break;
    case 7: b.wordRight(); break;
    case 8: b.textStart(); break;
    case 9: b.textEnd(); break;
    case 10: b.type(c, insert); break;
    case 11: b.breakLine(); break;
    case 12: b.backspace(); break;
    case 13: b.del(); break;
    case 14: b.deleteLine(); break;
    case 15: b.deleteWord(); break;
    default: b.moveTo(c, c % 7 * 13); break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4 || size > 16 * 1024) return 0;
    const Layout layout{1 + data[0] % 100, 1 + data[1] % 8};
    const bool soft = data[2] & 1;
    const Break typed = (data[2] >> 1) % 3 == 0 ? Break::CrLf : (data[2] >> 1) % 3 == 1 ? Break::Lf : Break::Cr;
    const bool insert = (data[2] & 0x08) != 0;
    const int coding = (data[2] >> 4) % 3;
    const std::optional<Coding> userText =
        coding == 0 ? std::nullopt : std::optional<Coding>(coding == 1 ? Coding::Utf8 : Coding::Cp437);
    const std::size_t steps = data[3];
    if (size < 4 + 2 * steps) return 0;
    const std::uint8_t* step = data + 4;
    const std::string_view given(reinterpret_cast<const char*>(data + 4 + 2 * steps), size - 4 - 2 * steps);

    EditBuffer b(given, layout, soft, typed, static_cast<std::size_t>(-1), userText);
    std::string text = soft ? withoutSoftBreaks(given) : std::string(given);
    check(b.text(false) == text, "the text read in and given back");
    checkShape(b, layout);

    for (std::size_t i = 0; i < steps; ++i) {
        const int op = step[2 * i] % 17;
        unsigned char c = step[2 * i + 1];
        if (c < 32 && c != '\t') c = static_cast<unsigned char>(c + 32); // typed keys are characters
        const auto want = expected(b, text, op, c, insert, typed);
        apply(b, op, c, insert);
        checkShape(b, layout);
        const std::string now = b.text(false);
        if (want) {
            check(now == want->text, "the text changed at the cursor");
            check(offsetOf(b) == want->cursor, "the cursor after the change");
        } else if (op < 10 || op == 16) {
            check(now == text, "a move changed the text");
        }
        text = now;
    }
    // Written with the soft breaks and read again as a memo text: the same text, unless the
    // text itself holds the bytes of a soft break.
    if (text.find("\x8D\n") == std::string::npos) {
        const EditBuffer again(b.text(true), layout, true, typed, static_cast<std::size_t>(-1), userText);
        check(again.text(false) == text, "a memo text read back");
    }
    return 0;
}
