// The hot-function menu's DOS runs: the DOS shell entry and the user's own hot entries, and
// what the user sees of each result.
#include "hot_rig.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "dosfs/strings.h"
#include "hotfuncs/hot_entry.h"
#include "platform/host/child_process.h"

namespace qx::testing {
namespace {

using host::ChildOutcome;
using host::ChildRequest;

TEST(HotEntryCommand, JoinsTheLinesAndKnowsClsAndPause) {
    const std::string kPause = hotEntryCommand("pause");
    struct Case {
        const char* text;
        std::string command;
    };
    const Case cases[] = {
        {"cal]", "cal"},
        {"make clean]make]", "make clean\nmake"},
        {"df -h]pause]", "df -h\n" + kPause},
        {" CLS ]ls]", "clear\nls"},
        {"ls", "ls"},
        // Blank lines run nothing; a blank first line must not leave the rest to an
        // interactive command processor.
        {"]date]", "date"},
        {" \t]make]]make install]", "make\nmake install"},
        {"]", ""},
        {"  ]", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(hotEntryCommand(c.text), c.command) << c.text;
}

// What `shell -c command` writes (stdout and stderr) when its input is one empty line, and
// its exit status.
std::pair<std::string, int> runWithEnter(const char* shell, const std::string& command) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return {"no pipe", -1};
    const pid_t child = fork();
    if (child == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(out[1], 2);
        close(in[1]);
        close(out[0]);
        execl(shell, shell, "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    const ssize_t written = write(in[1], "\n", 1);
    close(in[1]);
    std::string seen;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) seen.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return {seen, written == 1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// The command processor is the user's shell, which need not be a POSIX one: the line that
// pause becomes prints the prompt and waits for Enter in every shell found here.
TEST(HotEntryCommand, PauseWaitsInEveryCommandProcessor) {
    const std::string pause = hotEntryCommand("pause");
    int tried = 0;
    for (const char* shell : {"/bin/sh", "/bin/bash", "/bin/zsh", "/usr/bin/zsh", "/bin/tcsh", "/usr/bin/tcsh",
                              "/usr/bin/fish"}) {
        if (access(shell, X_OK) != 0) continue;
        SCOPED_TRACE(shell);
        ++tried;
        EXPECT_EQ(runWithEnter(shell, pause), std::make_pair(std::string("Press Enter to continue . . . "), 0));
    }
    EXPECT_GT(tried, 0);
}

// The hot-function menu with one user entry, which sorts first ("  Calendar  ").
void chooseFirstHotEntry(HotRig& r) { r.term.key("F10").key("Home").key("Enter"); }

TEST(HotEntries, AUserEntryRunsThroughTheCommandProcessorAndTheMenuComesBack) {
    HotRig r;
    r.menu({"#1]Alpha]alpha]", "#h]Calendar]cal]"});
    std::string before;
    r.term.waitTicks(2).then([&] { before = r.row(10); });
    chooseFirstHotEntry(r);
    r.term.waitTicks(2).then([&] {
        EXPECT_EQ(r.row(10), before);
        EXPECT_TRUE(static_cast<bool>(GETKEY(300))); // Alt-Z and Alt-X are bound again
        EXPECT_TRUE(static_cast<bool>(GETKEY(301)));
    });
    r.term.key("Enter");
    std::vector<ChildRequest> seen;
    r.term.child([&](const ChildRequest& request) {
        seen.push_back(request);
        return ChildOutcome{};
    });
    r.run();
    ASSERT_EQ(seen.size(), 1u);
    ASSERT_EQ(seen[0].args.size(), 2u);
    EXPECT_EQ(seen[0].args[0], "-c");
    EXPECT_EQ(seen[0].args[1], "cal");
    EXPECT_EQ(r.get("thetemp.bat"), "alpha\r\n");
}

TEST(HotEntries, TheDosShellEntryIsInteractiveAndAMultiLineEntryRunsAsOneCommand) {
    HotRig r;
    r.menu({"#1]Alpha]alpha]", "#h]Build]make clean]make]"});
    chooseFirstHotEntry(r);                                  // Build
    r.term.key("F10").key("Home").key("Down").key("Down").key("Enter"); // DOS Shell
    r.term.key("Alt-X");
    std::vector<ChildRequest> seen;
    r.term.child([&](const ChildRequest& request) {
        seen.push_back(request);
        return ChildOutcome{};
    });
    r.run();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].args, (std::vector<std::string>{"-c", "make clean\nmake"}));
    EXPECT_TRUE(seen[1].args.empty());
}

// What the terminal was last given to show, row by row, as the child finds it.
std::vector<std::string> shownRows(const host::HeadlessTerminal& term) {
    const host::Frame& f = term.lastFrame();
    std::vector<std::string> rows;
    for (int r = 0; r < f.rows; ++r) {
        std::string row;
        for (int c = 0; c < f.cols; ++c) row += static_cast<char>(term.lastCells()[static_cast<std::size_t>((r * f.cols + c) * 2)]);
        rows.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
    }
    return rows;
}

TEST(HotEntries, EveryRunStartsOnACleanScreenAndAShellIsToldTheWayBack) {
    struct Case {
        const char* what;
        std::vector<const char*> keys;
        bool interactive;
        const char* hotEntry = "#h]Calendar]cal]";
    };
    const Case cases[] = {
        {"a user's entry", {"F10", "Home", "Enter"}, false},
        {"the DOS shell entry", {"F10", "Home", "Down", "Down", "Enter"}, true},
        {"Alt-Z", {"Alt-Z"}, true},
        {"a user's entry of blank lines", {"F10", "Home", "Enter"}, true, "#h]Calendar]  ]]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HotRig r;
        r.menu({"#1]Alpha]alpha]", c.hotEntry});
        for (const char* k : c.keys) r.term.key(k);
        r.term.key("Alt-X");
        std::vector<std::string> seen;
        int cursorRow = -1;
        r.term.child([&](const ChildRequest&) {
            seen = shownRows(r.term);
            cursorRow = r.term.lastFrame().cursor_row;
            return ChildOutcome{};
        });
        r.run();
        ASSERT_EQ(seen.size(), 25u);
        EXPECT_EQ(seen[0], c.interactive ? "Type EXIT to return to Quillox." : "");
        for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], "") << "row " << i;
        if (c.interactive) {
            EXPECT_EQ(cursorRow, 1) << "the prompt goes below the line";
        }
    }
}

TEST(HotEntries, AProcessorThatCannotStartIsReportedAndWorkGoesOn) {
    HotRig r;
    r.menu({"#1]Alpha]alpha]", "#h]Calendar]cal]"});
    chooseFirstHotEntry(r);
    r.expectOnScreen("Unable to load DOS at this time.").expectOnScreen("Exit Quillox to invoke DOS");
    r.term.key("Enter").key("Enter");
    r.term.child([](const ChildRequest&) { return ChildOutcome{ChildOutcome::NotStarted, 0, ENOENT}; });
    r.run();
    EXPECT_EQ(r.get("thetemp.bat"), "alpha\r\n");
}

// The text cursor as a field leaves it.
struct Cursor {
    bool shown;
    int row, col, top, bottom;
    bool operator==(const Cursor&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Cursor& k) {
    return o << (k.shown ? "shown" : "hidden") << " at " << k.row << "," << k.col << " lines " << k.top << "-" << k.bottom;
}

// A hot key can interrupt a wait with a text field, such as the password prompt: a DOS run
// from the hot-function menu must give that field its cursor back as it found it.
TEST(HotEntries, ARunFromTheMenuOrAltZOverAFieldGivesItsCursorBack) {
    struct Case {
        const char* what;
        std::vector<const char*> keys; // over the password field
    };
    const Case cases[] = {
        {"a user's entry", {"F10", "Home", "Enter"}},
        {"the DOS shell", {"F10", "Home", "Down", "Down", "Enter"}},
        {"Alt-Z", {"Alt-Z"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HotRig r;
        r.menu({"#1]Backup]backup a:]\xB3" + DECRYPT("pw"), "#h]Calendar]cal]"});
        const auto cursor = [] { return Cursor{ISCURSOR(), CSRROW(), CSRCOL(), CSRTOP(), CSRBOT()}; };
        Cursor before{};
        r.term.key("Enter"); // the password prompt
        r.term.type("p").waitTicks(1).then([&] {
            before = cursor();
            EXPECT_TRUE(before.shown);
        });
        for (const char* k : c.keys) r.term.key(k);
        r.term.waitTicks(2).then([&] { EXPECT_EQ(cursor(), before); });
        r.term.type("w").key("Enter");
        r.term.child([](const ChildRequest&) { return ChildOutcome{}; });
        r.run();
        EXPECT_EQ(r.get("thetemp.bat"), "backup a:\r\n");
    }
}

} // namespace
} // namespace qx::testing
