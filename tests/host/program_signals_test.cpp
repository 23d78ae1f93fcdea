// The whole program ended by a signal while the DOS shell it started has the terminal, under
// a shell as the quillox script runs it: nothing it started is left running, no memory file
// is left behind, and the terminal's modes are as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hex_digits.h"
#include "program_pty.h"

namespace {

#ifdef QX_MENU_PROGRAM

using qx::host::testing::Program;
namespace fs = std::filesystem;

const char kParams[] = " 422 524 79 31241 30 31 78176252 719 311881\r\n";

// Gone, or only waiting to be reaped.
bool ended(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    const auto close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

bool endsWithin(pid_t pid, int ms) {
    for (int waited = 0; waited < ms; waited += 20) {
        if (ended(pid)) return true;
        ::usleep(20'000);
    }
    return ended(pid);
}

pid_t firstChild(pid_t pid) {
    std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    pid_t child = 0;
    return children >> child ? child : 0;
}

int memoryFiles(const std::string& dir) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir)) n += qx::testing::memoryFileName(e.path().filename().string());
    return n;
}

// The terminal's modes as `stty -g` prints them in the output: eleven or more fields of
// hexadecimal digits joined by ":".
std::vector<std::string> printedModes(const std::string& out) {
    const auto modeChar = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == ':'; };
    std::vector<std::string> seen;
    for (auto it = out.begin(); it != out.end();) {
        const auto end = std::find_if_not(it, out.end(), modeChar);
        const std::string run(it, end);
        if (std::count(run.begin(), run.end(), ':') >= 10 && run.front() != ':' && run.back() != ':' &&
            run.find("::") == std::string::npos)
            seen.push_back(run);
        it = end == out.end() ? end : end + 1;
    }
    return seen;
}

TEST(ProgramSignals, EndedWhileTheDosShellRunsItLeavesNothingRunningAndNoMemoryFile) {
    for (const int sig : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(sig);
        char pattern[] = "/tmp/qx-swap-XXXXXX";
        const std::string swap = ::mkdtemp(pattern);
        Program p({"xterm-256color", 25, 80,
                   {{"QUILLOX_EMS", "off"}, {"COMSPEC", "/bin/sh"}, {"PS1", "qxsh$ "}, {"XDG_RUNTIME_DIR", swap}},
                   {{"Quillox.dat", "#1]Alpha]alpha]\r\n"}, {"Quillox.prm", kParams}},
                   true,
                   {}});
        ASSERT_TRUE(p.awaitText("Alpha")) << p.output();
        const pid_t menu = p.menu();
        p.type("\x1bz"); // Alt-Z
        ASSERT_TRUE(p.awaitText("qxsh$ ")) << p.output();
        // A job in the background and a command in the foreground of the interactive shell,
        // which runs each in a process group of its own.
        p.type("sh -c 'echo $$ >background.pid; exec sleep 4141' &\r");
        ASSERT_TRUE(p.awaitText("qxsh$ ")) << p.output();
        p.type("sh -c 'echo $$ >sleeper.pid; exec sleep 4242'\r");
        pid_t sleeper = 0, background = 0;
        for (int i = 0; i < 250 && !(sleeper && background); ++i) {
            p.readSome(20);
            std::ifstream(p.home() + "/sleeper.pid") >> sleeper;
            std::ifstream(p.home() + "/background.pid") >> background;
        }
        ASSERT_GT(sleeper, 0);
        ASSERT_GT(background, 0);
        const pid_t shell = firstChild(menu);
        ASSERT_GT(shell, 0);
        EXPECT_EQ(memoryFiles(swap), 1);

        ASSERT_EQ(::kill(menu, sig), 0);
        EXPECT_TRUE(p.awaitText("menu ended " + std::to_string(128 + sig))) << p.output();
        EXPECT_TRUE(endsWithin(shell, 3000)) << "the DOS shell is still running";
        EXPECT_TRUE(endsWithin(sleeper, 3000)) << "the command in the foreground is still running";
        EXPECT_TRUE(endsWithin(background, 3000)) << "the job in the background is still running";
        ::kill(sleeper, SIGKILL);
        ::kill(background, SIGKILL);
        EXPECT_EQ(memoryFiles(swap), 0);
        EXPECT_EQ(p.exitStatus(), 0);
        // The shell around the program printed the terminal's modes before and after it.
        const std::string out = p.output();
        const std::vector<std::string> seen = printedModes(out);
        ASSERT_EQ(seen.size(), 2u) << out;
        EXPECT_EQ(seen[0], seen[1]) << "the terminal's modes are put back";
        fs::remove_all(swap);
    }
}

#endif

} // namespace
