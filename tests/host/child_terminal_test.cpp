// A child started for DOS load-and-execute on a real terminal: it gets the foreground, Ctrl-C
// ends it and not us, a stop does not leave us waiting, and the terminal comes back to us.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/host/child_process.h"
#include "pty.h"

namespace qx::host {
namespace {

// In a process of its own whose controlling terminal is the pty: runs the child, then
// reports on the terminal how it ended and whether the foreground is ours again.
[[noreturn]] void runOnTerminal(int slave, const ChildRequest& request) {
    ::setsid();
    ::ioctl(slave, TIOCSCTTY, 0);
    ::dup2(slave, 0), ::dup2(slave, 1), ::dup2(slave, 2);
    const ChildOutcome out = runChild(request);
    const bool back = ::tcgetpgrp(0) == ::getpgrp();
    const std::string report = "\r\nend:" + std::to_string(out.kind) + ":" + std::to_string(out.status) +
                               " back:" + std::to_string(back) + "\r\n";
    (void)!::write(1, report.data(), report.size());
    ::_exit(0);
}

// Reads the terminal until `text` shows or a few seconds pass.
bool waitFor(testing::Pty& pty, std::string& seen, const std::string& text) {
    for (int i = 0; i < 300 && seen.find(text) == std::string::npos; ++i) seen += pty.take(10);
    return seen.find(text) != std::string::npos;
}

int finish(pid_t pid) {
    int st = 0;
    ::waitpid(pid, &st, 0);
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

TEST(ChildOnTerminal, CtrlCEndsTheChildInTheForegroundAndNeverUs) {
    testing::Pty pty;
    const pid_t pid = ::fork();
    if (pid == 0) runOnTerminal(pty.slave(), {"/bin/sh", {"-c", "echo ready; sleep 20"}, "/"});
    std::string seen;
    ASSERT_TRUE(waitFor(pty, seen, "ready")) << seen;
    pty.send("\x03"); // the terminal signals its foreground group only
    EXPECT_TRUE(waitFor(pty, seen, "end:1:2 back:1")) << seen; // signalled by SIGINT
    EXPECT_EQ(finish(pid), 0);
}

TEST(ChildOnTerminal, AStoppedChildIsContinued) {
    testing::Pty pty;
    const pid_t pid = ::fork();
    if (pid == 0) runOnTerminal(pty.slave(), {"/bin/sh", {"-c", "kill -TSTP $$; echo resumed; exit 4"}, "/"});
    std::string seen;
    EXPECT_TRUE(waitFor(pty, seen, "resumed")) << seen;
    EXPECT_TRUE(waitFor(pty, seen, "end:0:4 back:1")) << seen;
    EXPECT_EQ(finish(pid), 0);
}

TEST(ChildOnTerminal, AChildStoppedForATerminalWeCannotGiveItIsEnded) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setsid(); // no controlling terminal at all
        const ChildOutcome out = runChild({"/bin/sh", {"-c", "kill -TTIN $$; exit 3"}, "/"});
        ::_exit(out.kind == ChildOutcome::Signalled && out.status == SIGKILL ? 0 : 1);
    }
    EXPECT_EQ(finish(pid), 0);
}

} // namespace
} // namespace qx::host
