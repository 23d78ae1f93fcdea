// The command line's answers and the word after a run started by hand: the scrambled
// password opens its entry, forms the menu file cannot keep are refused, the answers' exit
// statuses and streams, and the batch a run names.
#include "shell_rig.h"

#include "dosfs/dosfs.h"
#include "settings_with.h"
#include "shell/command_line.h"
#include "shell/main_loop.h"

namespace qx::testing {
namespace {

const std::string kDefaultKey(kDefaultScrambleKey, kScrambleKeyLength);

TEST(Scramble, TheFormAfterThePasswordMarkOpensTheEntry) {
    const Scrambled s = scrambledPassword("  quillox ", kDefaultKey);
    ASSERT_EQ(s.problem, "");
    ShellRig r;
    r.menu({"#1]A Note]cat notes]\xB3" + s.form});
    r.term.key("Enter");
    r.expectOnScreen("Enter Password:");
    r.term.type("quillox").key("Enter");
    EXPECT_EQ(r.run(), 0);
    EXPECT_EQ(r.get("thetemp.bat"), "cat notes\r\n");
}

TEST(Scramble, OnlyFormsTheMenuFileKeepsWhole) {
    struct Case {
        const char* what;
        std::string typed;
        std::string key;
        const char* problem; // a part of the reason, or "" when usable
    } cases[] = {
        {"printable text, default key", "S3cret!", kDefaultKey, ""},
        {"ten characters", "abcdefghij", kDefaultKey, ""},
        {"ten accented characters", "\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC",
         kDefaultKey, ""},
        {"eleven characters", "abcdefghijk", kDefaultKey, "at most 10"},
        {"empty", "", kDefaultKey, "empty"},
        {"only blanks", "   ", kDefaultKey, "empty"},
        {"a NUL where key and password meet", "ab", "abcdef", "cannot keep"},
        {"the end of a command line", "a", std::string("\x3C") + "bcdef", "cannot keep"},   // a ^ 3Ch = ]
        {"a line end", "a", std::string("\x6C") + "bcdef", "cannot keep"},                // a ^ 6Ch = CR
        {"the password mark", "a", std::string("\xD2") + "bcdef", "cannot keep"},          // a ^ D2h = B3h
        {"a blank at the end, trimmed away", "ab", std::string("\x01\x42") + "cdef", "cannot keep"}, // b ^ 42h = ' '
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Scrambled s = scrambledPassword(c.typed, c.key);
        if (*c.problem == '\0') {
            EXPECT_EQ(s.problem, "");
            EXPECT_EQ(DECRYPT(s.form, c.key), ALLTRIM(c.typed));
        } else {
            EXPECT_NE(s.problem.find(c.problem), std::string::npos) << s.problem;
            EXPECT_EQ(s.form, "");
        }
    }
}

TEST(CommandLine, AnswersAndTheirStatus) {
    struct Case {
        std::vector<std::string> arguments;
        bool launched;
        std::optional<int> status;
        const char* out; // the start of standard output
        const char* err; // the start of standard error
    } cases[] = {
        {{}, false, std::nullopt, "", ""},
        {{"--version"}, false, 0, "quillox-menu " QX_VERSION "\n", ""},
        {{"-V"}, true, 0, "quillox " QX_VERSION "\n", ""},
        {{"-h"}, false, 0, "Usage: quillox-menu [OPTION]\n", ""},
        {{"--help"}, true, 0, "Usage: quillox [OPTION]\n", ""},
        {{"--colour"}, false, 2, "", "quillox-menu: unknown option '--colour' (quillox-menu --help lists the options)\n"},
        {{"menu.dat"}, true, 2, "", "quillox: takes no arguments, not 'menu.dat'"},
        {{"--", "-h"}, false, 2, "", "quillox-menu: takes no arguments, not '-h'"},
        {{"-h", "--version"}, true, 2, "", "quillox: takes one option, not also '--version'"},
        {{"--"}, false, std::nullopt, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const MachineSettings settings =
            settingsWith(c.launched ? std::map<std::string, std::string>{{"QUILLOX_LAUNCHER", "quillox"}}
                                    : std::map<std::string, std::string>{},
                         c.arguments);
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const std::optional<int> status = answerCommandLine(settings);
        const std::string out = ::testing::internal::GetCapturedStdout();
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(out.substr(0, std::string(c.out).size()), c.out);
        EXPECT_EQ(err.substr(0, std::string(c.err).size()), c.err);
        EXPECT_EQ(out.empty(), *c.out == '\0') << out;
        EXPECT_EQ(err.empty(), *c.err == '\0') << err;
        if (c.status == 2) {
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
        }
    }
}

TEST(HandOver, ARunByHandNamesTheBatchOfAChosenEntry) {
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        bool launched;
        bool told;
    } cases[] = {
        {"chosen, by hand", {"Enter"}, false, true},
        {"chosen, through the script", {"Enter"}, true, false},
        {"left with Esc and Yes", {"Esc", "Enter"}, false, false},
        {"left with Alt-X", {"Alt-X"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShellRig r;
        r.menu({"#1]Date]date]"});
        for (const std::string& k : c.keys) r.term.key(k.c_str());
        EXPECT_EQ(r.run(), 0);
        const std::string batch = (r.home.dir() / "thetemp.bat").string();
        EXPECT_EQ(launchedBatch(), c.keys.front() == "Enter" ? batch : "");
        ::testing::internal::CaptureStderr();
        tellHandOver(settingsWith(c.launched ? std::map<std::string, std::string>{{"QUILLOX_LAUNCHER", "1"}}
                                             : std::map<std::string, std::string>{}));
        const std::string err = ::testing::internal::GetCapturedStderr();
        if (c.told) EXPECT_NE(err.find(batch), std::string::npos) << err;
        else EXPECT_EQ(err, "");
    }
}

} // namespace
} // namespace qx::testing
