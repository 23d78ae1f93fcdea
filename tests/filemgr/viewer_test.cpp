// The viewer: paging, sideways steps, search, another file, the caller's handle and the
// close symbol.
#include "filemgr_rig.h"

#include <algorithm>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "console/key_codes.h"
#include "dosfs/files.h"
#include "filemgr/viewer.h"

namespace qx::testing {
namespace {

// A window over rows 1-23: 19 text lines, 78 columns.
struct ViewRig : FileRig {
    int top = 1, left = 0, bottom = 23, right = 79;
    std::string line(int k) const { return text(2 + k, 1, 78); } // text line k (from 0)
    std::string status() const { return text(22, 1, 78); }
    void view(const ViewSource& file) { MAXVIEW(top, left, bottom, right, file); }
    void lines(const std::string& name, int n, const std::string& prefix = "line ") {
        std::string s;
        for (int i = 1; i <= n; ++i) s += prefix + std::to_string(i) + "\r\n";
        tree.write("d/" + name, s);
    }
};

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

TEST(Viewer, PagesThroughAFileAndNeverPastItsEnds) {
    ViewRig r;
    r.lines("LONG.TXT", 100);
    auto top = [&](const char* expected) {
        r.term.then([&r, expected] { EXPECT_EQ(trimmed(r.line(0)), expected); });
    };
    top("line 1");
    r.term.key("Up").key("PgUp");
    top("line 1");
    r.term.key("PgDn");
    top("line 20");
    r.term.key("Down").key("Down");
    top("line 22");
    r.term.key("Up");
    top("line 21");
    r.term.key("Ctrl-End");
    top("line 82");
    r.term.then([&] { EXPECT_EQ(trimmed(r.line(18)), "line 100"); });
    r.term.key("Down").key("PgDn");
    top("line 82");
    r.term.key("Ctrl-Home");
    top("line 1");
    r.term.key("Esc");
    r.view("D:\\LONG.TXT");
    EXPECT_EQ(M_DATA(kResult), kResultClosed);
    EXPECT_EQ(M_DATA(kViewerOffset), 0);
}

TEST(Viewer, AShortFileShowsEmptyLinesBelowItAndStaysPut) {
    ViewRig r;
    r.lines("SHORT.TXT", 3);
    for (const char* key : {"Down", "PgDn", "Ctrl-End"}) {
        r.term.key(key).then([&r, key] {
            EXPECT_EQ(trimmed(r.line(0)), "line 1") << key;
            EXPECT_EQ(trimmed(r.line(2)), "line 3") << key;
            EXPECT_EQ(trimmed(r.line(3)), "") << key;
        });
    }
    r.term.key("Esc");
    r.view("d:\\short.txt");
}

TEST(Viewer, StepsSidewaysInEightsAndShowsTabsAndLongLines) {
    ViewRig r;
    r.tree.write("d/WIDE.TXT", "a\tb\r\n" + std::string(100, 'x') + "0123456789" + std::string(150, 'y') + "END\r\n");
    r.term.then([&] {
        EXPECT_EQ(trimmed(r.line(0)), "a  b"); // tab stops every 3 columns
        EXPECT_EQ(trimmed(r.line(2)), "yyyyyEND"); // past one read window the line goes on below
    });
    r.term.key("Left").then([&] { EXPECT_EQ(r.line(1).substr(0, 3), "xxx"); });
    for (int i = 0; i < 12; ++i) r.term.key("Right");
    r.term.then([&] { EXPECT_EQ(r.line(1).substr(4, 10), "0123456789"); }); // from column 97
    r.term.key("Esc");
    r.view("D:\\WIDE.TXT");
}

TEST(Viewer, SearchesWithoutRegardToCaseFromTheSecondLine) {
    ViewRig r;
    std::string s;
    for (int i = 1; i <= 60; ++i) s += (i == 30 || i == 50 ? "THE NEEDLE " : "hay ") + std::to_string(i) + "\r\n";
    r.tree.write("d/HAY.TXT", s);
    r.term.key("Alt-S").type("needle").key("Enter");
    r.term.then([&] { EXPECT_EQ(trimmed(r.line(0)), "THE NEEDLE 30"); });
    r.term.key("Alt-A");
    r.term.then([&] { EXPECT_EQ(trimmed(r.line(0)), "THE NEEDLE 50"); });
    r.term.key("Alt-A"); // only on the top line now: not found from there
    r.term.then([&] {
        EXPECT_NE(r.status().find("Not Found...."), std::string::npos);
        EXPECT_EQ(trimmed(r.line(0)), "THE NEEDLE 50");
    });
    r.term.key("Enter"); // ends the wait of the message
    r.term.key("Alt-S").key("Esc");
    r.term.then([&] { EXPECT_NE(r.status().find("HAY.TXT"), std::string::npos); });
    r.term.key("Esc");
    r.view("D:\\HAY.TXT");
}

TEST(Viewer, AClickOnTheStatusTextOpensTheSearchAndNowhereBesideIt) {
    struct Case {
        const char* what;
        int col;
        bool opens;
    };
    const Case cases[] = {
        {"the first column after the frame", 1, true},
        {"the last column before the strip", 79 - 12, true},
        {"the left frame", 0, false},
        {"the strip's first bar", 79 - 11, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ViewRig r;
        r.lines("S.TXT", 3);
        r.term.click(22, c.col).then([&] { EXPECT_EQ(r.status().rfind("Text: ", 0) == 0, c.opens) << r.status(); });
        if (c.opens) r.term.key("Esc"); // the prompt
        r.term.key("Esc");
        r.view("D:\\S.TXT");
        EXPECT_EQ(M_DATA(kResult), kResultClosed);
    }
}

TEST(Viewer, TheSearchShowsItsMessageWhileItRuns) {
    ViewRig r;
    std::string s;
    for (int i = 1; i <= 60; ++i) s += (i == 30 || i == 50 ? "THE NEEDLE " : "hay ") + std::to_string(i) + "\r\n";
    r.tree.write("d/HAY.TXT", s);
    // The status line of every frame shown, between waits too.
    std::vector<std::string> shown;
    r.term.onPresent([&](const host::Frame& f) {
        std::string line;
        for (int c = 1; c < 15; ++c) line += static_cast<char>(f.cells[(22 * f.cols + c) * 2]);
        shown.push_back(line);
    });
    const auto searched = [&](const char* what) {
        r.term.then([&, what] {
            EXPECT_NE(std::find(shown.begin(), shown.end(), "Searching.... "), shown.end()) << what;
            EXPECT_EQ(shown.back().substr(0, 7), "HAY.TXT") << what;
            shown.clear();
        });
    };
    r.term.key("Alt-S").type("needle").then([&] { shown.clear(); }).key("Enter");
    searched("Alt-S");
    r.term.key("Alt-A");
    searched("Alt-A");
    r.term.then([&] { EXPECT_EQ(trimmed(r.line(0)), "THE NEEDLE 50"); }).key("Esc");
    r.view("D:\\HAY.TXT");
}

TEST(Viewer, OpensAnotherFileOrKeepsTheCurrentOne) {
    ViewRig r;
    r.lines("ONE.TXT", 40, "one ");
    r.lines("TWO.TXT", 5, "two ");
    r.term.key("PgDn").key("Alt-O").type("D:\\NONE.TXT").key("Enter");
    r.term.then([&] {
        EXPECT_NE(r.status().find("Open Error...."), std::string::npos);
        EXPECT_EQ(trimmed(r.line(0)), "one 20");
    });
    r.term.key("Enter");
    r.term.key("Alt-O").type("d:\\two.txt").key("Enter");
    r.term.then([&] {
        EXPECT_EQ(trimmed(r.line(0)), "two 1");
        EXPECT_NE(r.status().find("TWO.TXT"), std::string::npos);
    });
    r.term.key("Esc");
    r.view("D:\\ONE.TXT");
}

TEST(Viewer, ACallersHandleStaysOpenAndTheCloseSymbolGivesEsc) {
    ViewRig r;
    r.lines("H.TXT", 3);
    const int handle = FOPEN("D:\\H.TXT", 0);
    ASSERT_GE(handle, 0);
    r.term.then([&] { EXPECT_NE(r.status().find("SIZE: 24"), std::string::npos); });
    r.term.mouse(22, 79 - 10, host::kLeftButton); // the press leaves at once
    r.view(handle);
    EXPECT_EQ(LASTKEY(), kEsc);
    EXPECT_EQ(M_DATA(kResult), kResultClosed);
    EXPECT_EQ(FSEEK(handle, 0, 0), 0); // still open
    EXPECT_TRUE(FCLOSE(handle));
}

TEST(Viewer, AFileOverTwoGigabytesPagesToItsEndAndIsSearched) {
    ViewRig r;
    constexpr long long kFar = 2'147'483'648LL + 100;
    std::string tail;
    for (int i = 1; i <= 60; ++i) tail += (i == 45 ? "the needle " : "line ") + std::to_string(i) + "\r\n";
    r.tree.write("d/HUGE.TXT", "first line\r\n");
    const int fd = ::open(r.tree.path("d/HUGE.TXT").c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, tail.data(), tail.size(), kFar), static_cast<ssize_t>(tail.size())); // sparse below
    ::close(fd);
    r.term.key("Ctrl-End").then([&] {
        EXPECT_EQ(trimmed(r.line(0)), "line 42");
        EXPECT_EQ(trimmed(r.line(18)), "line 60");
    });
    r.term.key("PgUp").then([&] { EXPECT_EQ(trimmed(r.line(0)), "line 23"); });
    r.term.key("Alt-S").type("NEEDLE").key("Enter").then([&] { EXPECT_EQ(trimmed(r.line(0)), "the needle 45"); });
    r.term.key("Esc");
    r.view("D:\\HUGE.TXT");
    EXPECT_EQ(M_DATA(kViewerOffset), 2'147'483'647) << "the register holds no more";
}

TEST(Viewer, RefusesAMissingFileAndAWindowOutsideTheUsableArea) {
    ViewRig r;
    r.view("D:\\MISSING.TXT");
    EXPECT_EQ(M_DATA(kResult), kResultCannotOpen);
    r.lines("X.TXT", 2);
    r.bottom = 24; // below the lowest usable row
    r.view("D:\\X.TXT");
    EXPECT_EQ(M_DATA(kResult), kResultNoFit);
}

} // namespace
} // namespace qx::testing
