#include <gtest/gtest.h>

#include <random>

#include "dos_rig.h"
#include "dosfs/dosfs.h"
#include "dosfs/line_model.h"

namespace qx {
namespace {

using testing::DosRig;

struct LineCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
    std::vector<int> starts;
};

// Short lines with every kind of line end, over several windows of 512 bytes.
LineCase mixedEndings() {
    LineCase c{"mixed endings over many windows", "", {}, {}};
    const std::string ends[] = {"\r\n", "\n", "\r", "\x1A"};
    int start = 0;
    for (int i = 0; i < 200; ++i) {
        c.starts.push_back(start);
        std::string text = "line " + std::to_string(i);
        std::string raw = text;
        if (i % 7 == 0) {
            raw += std::string(1, '\0') + "x";
            text += " x";
        }
        c.bytes += raw + ends[i % 4];
        c.lines.push_back(text);
        // After CR LF the next line starts on the LF, which it drops.
        start = static_cast<int>(c.bytes.size()) - (i % 4 == 0 ? 1 : 0);
    }
    return c;
}

std::vector<LineCase> lineCases() {
    using S = std::string;
    return {
        {"CR LF", "AB\r\nCD\r\n", {"AB", "CD", ""}, {0, 3, 7}}, // the last LF reads as an empty line
        {"CR", "AB\rCD\r", {"AB", "CD"}, {0, 3}},
        {"LF alone", "AB\nCD\n", {"AB", "CD"}, {0, 3}},
        {"NUL", S("A\0B\r", 4), {"A B"}, {0}},
        {"Ctrl-Z inside", "AB\x1A" "CD", {"AB", "CD"}, {0, 3}},
        {"CR LF then Ctrl-Z", "AB\r\n\x1A", {"AB", ""}, {0, 3}},
        {"empty lines with CR", "A\r\r\rB", {"A", "", "", "B"}, {0, 2, 3, 4}}, // back over each one
        {"only line ends", "\r\r", {"", ""}, {0, 1}},
        {"empty line with LF", "A\n\nB", {"A", "", "B"}, {0, 2, 3}},
        {"empty line with CR LF", "A\r\n\r\nB", {"A", "", "B"}, {0, 2, 4}},
        {"all kinds", "A\r\nB\nC\rD", {"A", "B", "C", "D"}, {0, 2, 5, 7}},
        {"LF then CR LF", "A\n\r\nB", {"A", "", "B"}, {0, 2, 3}},
        {"one LF", "\n", {""}, {0}},
        {"no line end", "AB", {"AB"}, {0}},
        {"empty file", "", {}, {}},
        mixedEndings(),
    };
}

class LineModel : public ::testing::Test {
protected:
    DosRig r;
    int open(const std::string& bytes) {
        r.tree.write("c/T.TXT", bytes);
        const int h = FOPEN("C:\\T.TXT", 0);
        EXPECT_GE(h, 5);
        return h;
    }
};

TEST_F(LineModel, ForwardsAndBackwardsAgreeOnEveryLineStart) {
    for (const auto& c : lineCases()) {
        SCOPED_TRACE(c.name);
        const int h = open(c.bytes);
        std::vector<std::string> lines;
        std::vector<int> starts;
        while (!FEOF(h)) {
            starts.push_back(FTELL(h));
            lines.push_back(FREADLINE(h));
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(starts, c.starts);
        EXPECT_EQ(FREADLINE(h), "");
        EXPECT_EQ(FTELL(h), static_cast<int>(c.bytes.size()));

        std::vector<int> bounds = c.starts;
        bounds.push_back(static_cast<int>(c.bytes.size()));
        for (std::size_t i = 0; i < c.starts.size(); ++i) {
            const int s = c.starts[i];
            FSEEK(h, s);
            EXPECT_EQ(FBOL(h), s);
            FSEEK(h, s);
            EXPECT_EQ(FREWIND(h), i == 0 ? 0 : c.starts[i - 1]) << "from " << s;
            for (int p = s + 1; p < bounds[i + 1]; ++p) {
                FSEEK(h, p);
                EXPECT_EQ(FBOL(h), s) << "inside at " << p;
                FSEEK(h, p);
                EXPECT_EQ(FREWIND(h), i == 0 ? 0 : c.starts[i - 1]) << "inside at " << p;
            }
        }
        // From the last line back to the first, one line at a time.
        if (!c.starts.empty()) {
            FSEEK(h, c.starts.back());
            std::vector<int> back{c.starts.back()};
            while (back.back() > 0) back.push_back(FREWIND(h));
            EXPECT_EQ(std::vector<int>(back.rbegin(), back.rend()), c.starts);
        }
        FCLOSE(h);
    }
}

TEST_F(LineModel, TheDocumentedWalkThroughCrLfLines) {
    const int h = open("AB\r\nCD\r\nEF\r\n");
    EXPECT_EQ(FREWIND(h), 0);
    EXPECT_EQ(FTELL(h), 0);
    EXPECT_EQ(FREADLINE(h), "AB");
    EXPECT_EQ(FREADLINE(h), "CD");
    EXPECT_EQ(FTELL(h), 7);
    EXPECT_EQ(FBOL(h), 7);
    EXPECT_EQ(FREWIND(h), 3); // the LF that begins the second line
    EXPECT_EQ(FREWIND(h), 0);
    EXPECT_EQ(FADVANCE(h), 3);
    EXPECT_EQ(FADVANCE(h), 7);
    FBOT(h);
    EXPECT_EQ(FADVANCE(h), 12); // nothing to read: stays at the end
}

TEST_F(LineModel, LongLinesComeInWindows) {
    const int h = open(std::string(1000, 'x') + "\r\n" + "tail");
    EXPECT_EQ(FREADLINE(h).size(), 512u);
    EXPECT_EQ(FREADLINE(h).size(), 488u);
    EXPECT_EQ(FREADLINE(h), "tail");
    FTOP(h);
    EXPECT_EQ(FREADLINE(h, 100).size(), 100u);
    EXPECT_EQ(FTELL(h), 100);
    EXPECT_EQ(FADVANCE(h, 2000), 1001);
    // Back over a line longer than the window: the window's start.
    EXPECT_EQ(FREWIND(h, 300), 1001 - 300);
    FSEEK(h, 1001);
    EXPECT_EQ(FBOL(h, 100), 1001);
    FSEEK(h, 900);
    EXPECT_EQ(FBOL(h, 100), 800);
}

TEST_F(LineModel, BadHandlesGiveNeutralResults) {
    EXPECT_EQ(FREADLINE(99), "");
    EXPECT_EQ(FADVANCE(99), -1);
    EXPECT_EQ(FREWIND(99), -1);
    EXPECT_EQ(FBOL(99), -1);
    EXPECT_EQ(FTELL(99), -1);
    EXPECT_EQ(FLEN(99), -1);
    EXPECT_FALSE(FEOF(99));
    EXPECT_FALSE(FBOF(99));
    EXPECT_FALSE(FTOP(99));
    EXPECT_FALSE(FCLOSE(99));
    EXPECT_FALSE(FCLOSE(-1));
    EXPECT_FALSE(FWRITELINE(99, "x"));
    EXPECT_EQ(FLOCATE(99, "x"), -1);
}

TEST_F(LineModel, PositionFunctions) {
    const int h = open("0123456789");
    EXPECT_TRUE(FBOF(h));
    EXPECT_EQ(FLEN(h), 10);
    EXPECT_EQ(FSEEK(h, 4), 4);
    EXPECT_EQ(FLEN(h), 10);
    EXPECT_EQ(FTELL(h), 4); // FLEN leaves the position
    EXPECT_EQ(FSEEK(h, 2, 1), 6);
    EXPECT_EQ(FSEEK(h, -3, 2), 7);
    EXPECT_EQ(FSEEK(h, -20, 1), -1);
    EXPECT_FALSE(FEOF(h));
    EXPECT_TRUE(FBOT(h));
    EXPECT_TRUE(FEOF(h));
    EXPECT_FALSE(FBOF(h));
    EXPECT_TRUE(FTOP(h));
    EXPECT_TRUE(FBOF(h));
}

TEST(TextFiles, WritingLinesAndNaming) {
    DosRig r;
    const int h = FCREATE("C:\\OUT.TXT");
    ASSERT_GE(h, 5);
    EXPECT_TRUE(FWRITELINE(h, "cls"));
    EXPECT_TRUE(FWRITELINE(h, ""));
    EXPECT_TRUE(FCLOSE(h));
    EXPECT_EQ(r.tree.read("c/OUT.TXT"), "cls\r\n\r\n");

    r.dos().failNext(Dos::Operation::Write, "C:\\OUT.TXT", Dos::WriteFailure::Short);
    const int again = FOPEN("C:\\OUT.TXT", 1);
    EXPECT_FALSE(FWRITELINE(again, "longer line")); // a full disk
    r.dos().failNext(Dos::Operation::Write, "C:\\OUT.TXT");
    EXPECT_FALSE(FWRITELINE(again, "x"));
    FCLOSE(again);

    EXPECT_TRUE(FRENAME("C:\\OUT.TXT", "C:\\IN.TXT"));
    EXPECT_FALSE(FRENAME("C:\\OUT.TXT", "C:\\IN.TXT"));
    EXPECT_TRUE(FERASE("C:\\IN.TXT"));
    EXPECT_FALSE(FERASE("C:\\IN.TXT"));
    EXPECT_EQ(FOPEN("C:\\IN.TXT"), -1);
    EXPECT_EQ(FOPEN("C:\\X", 7), -1);
    EXPECT_EQ(FCREATE("C:\\NODIR\\X"), -1);
}

TEST(TextFiles, TabsExpandToTheNextStop) {
    struct Case { std::string in; int width; std::string out; };
    const Case cases[] = {
        {"\ta\t", 8, std::string(8, ' ') + "a" + std::string(7, ' ')},
        {"ab\t", 3, "ab "},
        {"abc\t", 3, "abc   "},
        {"\t", 0, " "},         // width 0 counts as 1
        {"a\tb", 500, "a" + std::string(99, ' ') + "b"}, // at most 100
        {"no tabs", 8, "no tabs"},
    };
    for (const auto& c : cases) EXPECT_EQ(TABEXPAND(c.in, c.width), c.out) << c.in << " " << c.width;
}

TEST(TextFiles, LocateFindsAcrossChunksAndRestoresOnFailure) {
    DosRig r;
    std::string text(5000, '.');
    text.replace(4093, 6, "NeEdLe"); // lies across the 4096-byte boundary
    r.tree.write("c/HAY.TXT", text);
    const int h = FOPEN("C:\\HAY.TXT", 0);
    EXPECT_EQ(FLOCATE(h, "NEEDLE", true), 4093);
    EXPECT_EQ(FTELL(h), 4093);
    FSEEK(h, 10);
    EXPECT_EQ(FLOCATE(h, "needle", false), 4093);
    FSEEK(h, 10);
    EXPECT_EQ(FLOCATE(h, "NEEDLE"), -2); // compared as it stands
    EXPECT_EQ(FTELL(h), 10);
    EXPECT_EQ(FLOCATE(h, "NeEdLe"), 4093);
    FSEEK(h, 4094);
    EXPECT_EQ(FLOCATE(h, "NeEdLe"), -2);
    EXPECT_EQ(FLOCATE(h, ""), -2);
    FBOT(h);
    EXPECT_EQ(FLOCATE(h, "."), -2);

    FSEEK(h, 10);
    r.m.storeKey(0x1E61); // keys typed during a search are dropped
    r.m.storeKey(0x011B); // Esc stops it
    EXPECT_EQ(FLOCATE(h, "NeEdLe"), -3);
    EXPECT_EQ(FTELL(h), 10);
    EXPECT_FALSE(r.m.keyAvailable());
}

TEST(TextFiles, AfilereadReadsLinesAndDropsTrailingBlanks) {
    DosRig r;
    r.tree.write("c/MENU.DAT", "one\ttab\r\n  two\r\n\r\n   \r\n\x1A");
    std::vector<std::string> lines{"untouched"};
    ASSERT_TRUE(AFILEREAD("C:\\MENU.DAT", lines));
    EXPECT_EQ(lines, (std::vector<std::string>{"one     tab", "  two"}));

    r.tree.write("c/BLANK.DAT", "  \r\n\r\n");
    lines = {"untouched"};
    EXPECT_FALSE(AFILEREAD("C:\\BLANK.DAT", lines));
    EXPECT_FALSE(AFILEREAD("C:\\NONE.DAT", lines));
    EXPECT_EQ(lines, (std::vector<std::string>{"untouched"}));
    r.tree.write("c/LOCKED.DAT", "text\r\n");
    r.tree.chmod("c/LOCKED.DAT", 0444);
    EXPECT_TRUE(AFILEREAD("C:\\LOCKED.DAT", lines)); // it only reads, so it opens for reading
    EXPECT_EQ(lines, (std::vector<std::string>{"text"}));
}

TEST(TextFiles, WholeLinesMarkTheLinesTooLongToRead) {
    const std::string fits(511, 'a'), over(512, 'b'), huge = std::string(70, 'c') + std::string(5000, 'd');
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::pair<std::string, bool>> lines; // text, too long
    };
    const Case cases[] = {
        {"511 characters fit", fits + "\r\nnext\r\n", {{fits, false}, {"next", false}}},
        // The LF of the line before begins the window, and the line still fits beside its CR.
        {"after a CR LF", "x\r\n" + fits + "\r\n", {{"x", false}, {fits, false}}},
        {"512 characters do not", over + "\r\nnext\r\n", {{over, true}, {"next", false}}},
        {"the rest is skipped to the line end", huge + "\nnext\n", {{huge.substr(0, 512), true}, {"next", false}}},
        {"a long last line", "x\r\n" + huge, {{"x", false}, {huge.substr(0, 511), true}}},
        {"a long blank line is kept", "x\r\n" + std::string(600, ' ') + "\r\n",
         {{"x", false}, {std::string(511, ' '), true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DosRig r;
        r.tree.write("c/LONG.DAT", c.bytes);
        std::vector<FileLine> lines;
        ASSERT_TRUE(AFILEREAD("C:\\LONG.DAT", lines, true));
        ASSERT_EQ(lines.size(), c.lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].text, c.lines[i].first) << i;
            EXPECT_EQ(lines[i].tooLong, c.lines[i].second) << i;
        }
    }
    // Without whole lines a long line comes in window-sized pieces, each a line.
    DosRig r;
    r.tree.write("c/LONG.DAT", over + "\r\n");
    std::vector<FileLine> pieces;
    ASSERT_TRUE(AFILEREAD("C:\\LONG.DAT", pieces, false));
    ASSERT_EQ(pieces.size(), 1u); // the empty piece after the window is a blank last line
    EXPECT_EQ(pieces[0].text, over);
    EXPECT_FALSE(pieces[0].tooLong);
}

// The whole-file read as the line functions give it, one window at a time from the file's
// position: the plain model of the read in large blocks.
std::vector<FileLine> modelRead(const std::string& dosName, const std::string& bytes, bool wholeLines) {
    constexpr int kWindow = 512;
    const int h = FOPEN(dosName, 0);
    // One window of the line; `ended` when its line end (or the file's end) came within it.
    auto piece = [&](std::string* text, bool& ended) {
        const std::int64_t from = FTELL64(h);
        const std::string t = FREADLINE(h, kWindow);
        const std::int64_t to = FTELL64(h);
        if (text) *text += t;
        const auto at = static_cast<std::size_t>(to);
        ended = to - from < kWindow ||
                lines::endsLine(static_cast<std::uint8_t>(bytes[at - 1]), at > 1 ? static_cast<std::uint8_t>(bytes[at - 2]) : -1);
        return to > from;
    };
    std::vector<FileLine> out;
    while (!FEOF(h)) {
        FileLine line;
        bool ended = true;
        if (!piece(&line.text, ended)) break;
        if (wholeLines && !ended) {
            std::string rest;
            while (!ended && rest.size() < kWindow) piece(&rest, ended);
            while (!ended) piece(nullptr, ended);
            line.tooLong = line.text.size() + rest.size() > 511;
            if (!line.tooLong) line.text += rest;
        }
        line.text = TABEXPAND(line.text, 8);
        out.push_back(line);
    }
    FCLOSE(h);
    while (!out.empty() && !out.back().tooLong && ALLTRIM(out.back().text).empty()) out.pop_back();
    return out;
}

TEST(TextFiles, TheWholeFileReadAgreesWithTheLineFunctions) {
    std::mt19937 rng(7);
    // Line ends of every kind, NULs, tabs, Ctrl-Z, blanks; lines short and long.
    const std::string pieces[] = {"\r\n", "\r", "\n", "\x1A", std::string(1, '\0'), "\t", " ", "  ", "word",
                                  std::string(200, 'x'), std::string(700, 'y'), "\r\n\r\n   \r\n"};
    for (int round = 0; round < 60; ++round) {
        DosRig r;
        std::string bytes;
        const int parts = 1 + static_cast<int>(rng() % (round % 10 == 0 ? 2000 : 40));
        for (int i = 0; i < parts; ++i) bytes += pieces[rng() % std::size(pieces)];
        r.tree.write("c/MENU.DAT", bytes);
        for (const bool whole : {false, true}) {
            SCOPED_TRACE("round " + std::to_string(round) + (whole ? ", whole lines" : ", pieces"));
            std::vector<FileLine> read;
            const bool ok = AFILEREAD("C:\\MENU.DAT", read, whole);
            const std::vector<FileLine> model = modelRead("C:\\MENU.DAT", bytes, whole);
            ASSERT_EQ(ok, !model.empty());
            if (!ok) continue;
            ASSERT_EQ(read.size(), model.size());
            for (std::size_t i = 0; i < read.size(); ++i) {
                EXPECT_EQ(read[i].text, model[i].text) << i;
                EXPECT_EQ(read[i].tooLong, model[i].tooLong) << i;
            }
        }
    }
}

} // namespace
} // namespace qx
