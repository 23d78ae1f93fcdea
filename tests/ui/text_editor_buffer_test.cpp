// The edited text against a plain model: long runs of random keys on small line lengths, where
// every edit must change exactly the bytes the key names and the wrap must keep every line
// within the line length, whatever the soft breaks did.
#include <gtest/gtest.h>

#include <random>

#include "ui/text_editor_buffer.h"

namespace qx::textedit {
namespace {

// The cursor as an offset into the text without soft breaks.
std::size_t offsetOf(const EditBuffer& b) {
    std::size_t off = 0;
    const LineStore& lines = b.lines();
    for (std::size_t i = 0; i < b.cursor().line; ++i) off += lines[i].bytes.size() + breakBytes(lines[i].brk, false).size();
    return off + b.cursor().idx;
}

void checkLayout(const EditBuffer& b, const Layout& layout) {
    const LineStore& lines = b.lines();
    ASSERT_GT(lines.size(), 0u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(breakPos(lines[i].bytes, lines[i].coding, layout), lines[i].bytes.size()) << "line " << i << " too long";
        if (i + 1 < lines.size()) {
            ASSERT_NE(lines[i].brk, Break::None) << "line " << i;
        }
        if (lines[i].brk == Break::Soft) {
            ASSERT_FALSE(lines[i + 1].bytes.empty()) << "an empty wrapped line " << i + 1;
        }
    }
    ASSERT_EQ(lines[lines.size() - 1].brk, Break::None);
    ASSERT_LE(b.cursor().idx, lines[b.cursor().line].bytes.size());
}

TEST(TextEditorBuffer, TheLineStoreAgainstAVector) {
    std::mt19937 rng(7);
    LineStore store;
    std::vector<std::string> model;
    for (int step = 0; step < 20000; ++step) {
        if (rng() % 3 != 0 || model.empty()) {
            const std::size_t i = rng() % (model.size() + 1);
            store.insert(i, Line{std::to_string(step), Break::Lf});
            model.insert(model.begin() + static_cast<std::ptrdiff_t>(i), std::to_string(step));
        } else {
            const std::size_t i = rng() % model.size();
            store.erase(i);
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(i));
        }
        ASSERT_EQ(store.size(), model.size());
        for (std::size_t k = 0; k < model.size(); k += 1 + model.size() / 16) ASSERT_EQ(store[k].bytes, model[k]) << step;
    }
}

TEST(TextEditorBuffer, RandomKeysChangeExactlyTheirBytes) {
    const std::string alphabet = "ab  c\t\xC3\xB6xyz";
    for (int lineLength : {4, 7, 12}) {
        for (unsigned seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE("line length " + std::to_string(lineLength) + ", seed " + std::to_string(seed));
            std::mt19937 rng(seed);
            const Layout layout{lineLength, 4};
            std::string model = "the quick brown fox\r\njumps over\nthe lazy dog and more words here";
            EditBuffer b(model, layout, false, Break::CrLf);
            for (int step = 0; step < 3000; ++step) {
                const std::size_t off = offsetOf(b);
                const Pos c = b.cursor();
                const LineStore& lines = b.lines();
                const Line& ln = lines[c.line];
                std::size_t want = off;
                const unsigned op = rng() % 14;
                const bool edited = op <= 4 || op >= 12;
                switch (op) {
                case 0:
                case 1: {
                    const char ch = alphabet[rng() % alphabet.size()];
                    const bool insert = rng() % 4 != 0;
                    if (insert || c.idx == ln.bytes.size())
                        model.insert(off, 1, ch);
                    else
                        model[off] = ch;
                    b.type(static_cast<unsigned char>(ch), insert);
                    want = off + 1;
                    break;
                }
                case 2:
                    if (c.idx > 0) {
                        model.erase(off - 1, 1);
                        want = off - 1;
                    } else if (c.line > 0) {
                        const Line& p = lines[c.line - 1];
                        const std::size_t n = p.brk == Break::Soft ? 1 : breakBytes(p.brk, false).size();
                        model.erase(off - n, n);
                        want = off - n;
                    }
                    b.backspace();
                    break;
                case 3:
                    if (c.idx < ln.bytes.size())
                        model.erase(off, 1);
                    else if (c.line + 1 < lines.size())
                        model.erase(off, ln.brk == Break::Soft ? 1 : breakBytes(ln.brk, false).size());
                    b.del();
                    break;
                case 4:
                    if (rng() % 3 == 0) {
                        model.insert(off, "\r\n");
                        b.breakLine();
                        want = off + 2;
                    }
                    break;
                case 5: b.left(); break;
                case 6: b.right(); break;
                case 7: b.up(rng() % 3); break;
                case 8: b.down(rng() % 3); break;
                case 9: rng() % 2 ? b.home() : b.end(); break;
                case 10: rng() % 2 ? b.wordLeft() : b.wordRight(); break;
                case 11: rng() % 2 ? b.textStart() : b.textEnd(); break;
                case 12: { // Ctrl-T: to the next word in the line, or Del at its end
                    std::size_t i = c.idx;
                    const std::string& s = ln.bytes;
                    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
                    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
                    if (i > c.idx)
                        model.erase(off, i - c.idx);
                    else if (c.line + 1 < lines.size())
                        model.erase(off, ln.brk == Break::Soft ? 1 : breakBytes(ln.brk, false).size());
                    b.deleteWord();
                    break;
                }
                case 13: // Ctrl-Y: the line and its break; the last line is only emptied
                    if (rng() % 4 == 0) {
                        const std::size_t start = off - c.idx;
                        const bool last = c.line + 1 == lines.size();
                        model.erase(start, ln.bytes.size() + (last ? 0 : breakBytes(ln.brk, false).size()));
                        b.deleteLine();
                        want = start;
                    }
                    break;
                }
                ASSERT_EQ(b.text(false), model) << "step " << step;
                ASSERT_NO_FATAL_FAILURE(checkLayout(b, layout)) << "step " << step;
                // An edit leaves the cursor just after what it typed, or where it deleted.
                if (edited) {
                    ASSERT_EQ(offsetOf(b), want) << "step " << step;
                }
            }
        }
    }
}

TEST(TextEditorBuffer, ARunOfTypingInALongParagraphMovesOnlyNearbyLines) {
    // A paragraph of one hundred thousand words: typing at its start moves words through a
    // bounded number of lines, and the text stays exactly the typed one.
    std::string text;
    for (int i = 0; i < 100000; ++i) text += (i % 7 == 0 ? "abcdefg " : "abc ");
    const Layout layout{20, 4};
    EditBuffer b(text, layout, false, Break::CrLf);
    const LineStore& lines = b.lines();
    std::vector<std::string> before;
    for (std::size_t i = 0; i < lines.size(); ++i) before.push_back(lines[i].bytes);
    for (int i = 0; i < 50; ++i) b.type('x', true);
    std::size_t differing = 0;
    const std::size_t shift = lines.size() - before.size();
    for (std::size_t i = 100; i < before.size(); ++i) differing += lines[i + shift].bytes != before[i];
    EXPECT_EQ(differing, 0u);
    EXPECT_EQ(b.text(false), std::string(50, 'x') + text);
    ASSERT_NO_FATAL_FAILURE(checkLayout(b, layout));
}

TEST(TextEditorBuffer, LinesOfTwoCodingsJoinedTakeOneAndTheCursorStaysOnACharacter) {
    // A UTF-8 line beside a CP437 one: joined by Del, Backspace or Ctrl-Y, the line they make
    // is read in one coding (UTF-8 only when all of it is valid UTF-8), so no later edit can
    // make a character of bytes from both and leave the cursor inside it.
    const std::string e = "\xC3\xA9";
    struct Case {
        const char* what;
        std::string text;
        int lineLength;
        const char* ops; // D Del, B Backspace, Y Ctrl-Y, R Right, E End, J Down, K Up, x types 'x'
        std::string result;
        Coding coding; // of the cursor's line at the end
        int column;    // the cursor's column at the end
    };
    const Case cases[] = {
        {"Del joins, then a CP437 lead byte meets a continuation byte", e + "\n\xC3x\xA9", 20, "EDRD",
         e + "\xC3\xA9", Coding::Cp437, 3},
        {"Backspace joins the same", e + "\n\xC3x\xA9", 20, "JBRD", e + "\xC3\xA9", Coding::Cp437, 3},
        {"Ctrl-Y of a wrapped UTF-8 line's last piece joins it to the CP437 line", e + e + e + e + e + e + "\n\xC3x\xA9", 4,
         "JY", e + e + e + e + "\xC3x\xA9", Coding::Cp437, 0},
        {"a CP437 line left with ASCII joins a UTF-8 one as UTF-8", "\x82x\n" + e, 20, "DEDEx", "x" + e + "x", Coding::Utf8, 3},
        {"a UTF-8 line joined by one left with ASCII stays UTF-8", e + "\n\x82y", 20, "JDKEDx", e + "xy", Coding::Utf8, 2},
    };
    // Every case runs to its end or its first failure.
    const auto run = [](const Case& c) {
        const Layout layout{c.lineLength, 4};
        EditBuffer b(c.text, layout, false, Break::Lf, static_cast<std::size_t>(-1), Coding::Utf8);
        for (const char* op = c.ops; *op; ++op) {
            switch (*op) {
            case 'D': b.del(); break;
            case 'B': b.backspace(); break;
            case 'Y': b.deleteLine(); break;
            case 'R': b.right(); break;
            case 'E': b.end(); break;
            case 'J': b.down(); break;
            case 'K': b.up(); break;
            default: b.type(static_cast<unsigned char>(*op), true); break;
            }
            SCOPED_TRACE(std::string("after ") + *op);
            ASSERT_NO_FATAL_FAILURE(checkLayout(b, layout));
            const LineStore& lines = b.lines();
            for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
                if (lines[i].brk == Break::Soft) {
                    ASSERT_EQ(lines[i].coding, lines[i + 1].coding) << "a wrapped line in two codings";
                }
            }
            const Line& at = lines[b.cursor().line];
            const std::size_t idx = b.cursor().idx;
            ASSERT_TRUE(idx == 0 || charEnd(at.bytes, charBefore(at.bytes, idx, at.coding), at.coding) == idx)
                << "the cursor inside a character";
        }
        EXPECT_EQ(b.text(false), c.result);
        EXPECT_EQ(b.lines()[b.cursor().line].coding, c.coding);
        EXPECT_EQ(b.cursorColumn(), c.column);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run(c);
    }
}

} // namespace
} // namespace qx::textedit
