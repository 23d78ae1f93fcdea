// The settings read from the environment: each variable's rules, and what its absence gives.
#include <gtest/gtest.h>

#include "settings_with.h"

namespace qx {
namespace {

using testing::settingsWith;
const std::string kDefaultKey(kDefaultScrambleKey, kScrambleKeyLength);

TEST(Settings, PasswordKeyIsSixCharactersOfText) {
    struct Case {
        const char* given;
        std::string key;
    } cases[] = {
        {"abcdef", "abcdef"},
        {"\xC3\xA1\xC3\xAD\xC3\xB3\xC3\xBA\xC3\xB1\xC3\x91", kDefaultKey}, // the default's UTF-8
        {"\xE9\xE8\xEA\xEB\xE0\xE2", "\xE9\xE8\xEA\xEB\xE0\xE2"},          // not UTF-8: the bytes
        {"short", kDefaultKey},
        {"seven!!", kDefaultKey},
        {"", kDefaultKey},
    };
    for (const Case& c : cases) EXPECT_EQ(settingsWith({{"QUILLOX_KEY", c.given}}).scramble_key, c.key) << c.given;
    EXPECT_EQ(settingsWith({}).scramble_key, kDefaultKey);
}

TEST(Settings, TheEditorsLimitIsBytesOrUnitsOfThem) {
    struct Case {
        const char* given;
        std::uint64_t bytes;
    } cases[] = {
        {"1000000", 1'000'000},  {"64K", 64ULL << 10},     {"32m", 32ULL << 20},
        {"1G", 1ULL << 30},      {"2G", kDefaultEditMax},  {"0", kDefaultEditMax},
        {"", kDefaultEditMax},   {"12MB", kDefaultEditMax}, {"-5", kDefaultEditMax},
        {"99999999999", kDefaultEditMax},
    };
    for (const Case& c : cases) EXPECT_EQ(settingsWith({{"QUILLOX_EDIT_MAX", c.given}}).edit_max, c.bytes) << c.given;
    EXPECT_EQ(settingsWith({}).edit_max, 16ULL << 20);
}

TEST(Settings, LockedUnlessPlainlyOff) {
    for (const char* on : {"1", "on", "YES", "true", "locked", "2", "y"})
        EXPECT_TRUE(settingsWith({{"QUILLOX_LOCKED", on}}).locked) << on;
    for (const char* off : {"0", "off", "", "No", "FALSE"})
        EXPECT_FALSE(settingsWith({{"QUILLOX_LOCKED", off}}).locked) << off;
    EXPECT_FALSE(settingsWith({}).locked);
}

TEST(Settings, CommandLineOfOneOption) {
    using Args = std::vector<std::string>;
    using enum ArgumentFault;
    struct Case {
        Args arguments;
        Request request;
        std::string bad;
        ArgumentFault fault;
    } cases[] = {
        {{}, Request::Menu, "", None},
        {{"-h"}, Request::Help, "", None},
        {{"--help"}, Request::Help, "", None},
        {{"-V"}, Request::Version, "", None},
        {{"--version"}, Request::Version, "", None},
        {{"--scramble"}, Request::Scramble, "", None},
        {{"--"}, Request::Menu, "", None},
        {{"--version", "--"}, Request::Version, "", None},
        {{"--halp"}, Request::BadArgument, "--halp", UnknownOption},
        {{"-v"}, Request::BadArgument, "-v", UnknownOption},
        {{"menu.dat"}, Request::BadArgument, "menu.dat", NotAnOption},
        {{""}, Request::BadArgument, "", NotAnOption},
        {{"-"}, Request::BadArgument, "-", NotAnOption},
        {{"--help", "--version"}, Request::BadArgument, "--version", SecondOption},
        {{"-V", "-V"}, Request::BadArgument, "-V", SecondOption},
        {{"-x", "--help"}, Request::BadArgument, "-x", UnknownOption},
        {{"--help", "menu.dat"}, Request::BadArgument, "menu.dat", NotAnOption},
        {{"--", "--help"}, Request::BadArgument, "--help", NotAnOption},
        {{"--", "--"}, Request::BadArgument, "--", NotAnOption},
    };
    for (const Case& c : cases) {
        const MachineSettings s = settingsWith({}, c.arguments);
        EXPECT_EQ(s.request, c.request) << ::testing::PrintToString(c.arguments);
        EXPECT_EQ(s.bad_argument, c.bad) << ::testing::PrintToString(c.arguments);
        EXPECT_EQ(s.argument_fault, c.fault) << ::testing::PrintToString(c.arguments);
    }
}

TEST(Settings, LaunchedWhenTheScriptMarksIt) {
    EXPECT_TRUE(settingsWith({{"QUILLOX_LAUNCHER", "quillox"}}).launched);
    EXPECT_FALSE(settingsWith({{"QUILLOX_LAUNCHER", ""}}).launched);
    EXPECT_FALSE(settingsWith({}).launched);
}

TEST(Settings, CommandProcessorIsComspecThenShell) {
    struct Case {
        std::map<std::string, std::string> variables;
        std::string comspec;
    } cases[] = {
        {{{"COMSPEC", "/opt/cmd"}, {"SHELL", "/bin/zsh"}}, "/opt/cmd"},
        {{{"SHELL", "/bin/zsh"}}, "/bin/zsh"},
        {{{"COMSPEC", ""}, {"SHELL", "/bin/zsh"}}, "/bin/zsh"},
        {{{"SHELL", ""}}, "/bin/sh"},
        {{}, "/bin/sh"},
    };
    for (const Case& c : cases) EXPECT_EQ(settingsWith(c.variables).comspec, c.comspec);
}

TEST(Settings, TemporaryDirectoriesInOrderEndingWithTmp) {
    using Dirs = std::vector<std::string>;
    struct Case {
        std::map<std::string, std::string> variables;
        Dirs dirs;
    } cases[] = {
        {{{"XDG_RUNTIME_DIR", "/run/user/7"}, {"TMPDIR", "/var/tmp"}}, Dirs{"/run/user/7", "/var/tmp", "/tmp"}},
        {{{"TMPDIR", "/var/tmp"}}, Dirs{"/var/tmp", "/tmp"}},
        {{{"XDG_RUNTIME_DIR", ""}, {"TMPDIR", ""}}, Dirs{"/tmp"}},
        {{}, Dirs{"/tmp"}},
    };
    for (const Case& c : cases) EXPECT_EQ(settingsWith(c.variables).temp_directories, c.dirs);
}

TEST(Settings, HomeAndDrivesAsWritten) {
    const MachineSettings none = settingsWith({});
    EXPECT_FALSE(none.home);
    EXPECT_FALSE(none.drives);
    EXPECT_FALSE(settingsWith({{"QUILLOX_HOME", ""}}).home); // empty counts as unset
    const MachineSettings s = settingsWith({{"QUILLOX_HOME", "/srv/menu"}, {"QUILLOX_DRIVES", "C=/,D=/mnt"}});
    EXPECT_EQ(s.home, "/srv/menu");
    EXPECT_EQ(s.drives, "C=/,D=/mnt");
}

} // namespace
} // namespace qx
