// The whole program on a pseudo-terminal: what it does with a terminal it cannot use and with
// a window too small for its screen.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

#ifdef QX_MENU_PROGRAM

// The program started in a fresh home on a terminal of the given type and size.
class Program {
public:
    Program(const char* term, int rows, int cols) {
        char pattern[] = "/tmp/qx-program-XXXXXX";
        home_ = ::mkdtemp(pattern);
        winsize ws{static_cast<unsigned short>(rows), static_cast<unsigned short>(cols), 0, 0};
        pid_ = ::forkpty(&master_, nullptr, nullptr, &ws);
        if (pid_ == 0) {
            ::setenv("TERM", term, 1);
            ::setenv("QUILLOX_HOME", home_.c_str(), 1);
            if (::chdir(home_.c_str()) != 0) ::_exit(99);
            ::execl(QX_MENU_PROGRAM, "quillox-menu", static_cast<char*>(nullptr));
            ::_exit(98);
        }
    }
    ~Program() {
        if (running()) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(master_);
        std::filesystem::remove_all(home_);
    }

    // Output until it contains what, or the time is up; true when it came.
    bool awaitText(const std::string& what, int ms = 5000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (out_.find(what) == std::string::npos && std::chrono::steady_clock::now() < end) readSome(50);
        return out_.find(what) != std::string::npos;
    }
    void type(const std::string& bytes) { [[maybe_unused]] auto n = ::write(master_, bytes.data(), bytes.size()); }
    void resize(int rows, int cols) {
        winsize ws{static_cast<unsigned short>(rows), static_cast<unsigned short>(cols), 0, 0};
        ::ioctl(master_, TIOCSWINSZ, &ws); // the program's terminal, so it gets SIGWINCH
    }
    bool running() {
        if (exited_) return false;
        if (::waitpid(pid_, &status_, WNOHANG) == 0) return true;
        exited_ = true;
        return false;
    }
    // Waits for the end; the exit status, -1 when it did not end in time.
    int exitStatus(int ms = 5000) {
        for (int waited = 0; running() && waited < ms; waited += 50) readSome(50);
        readSome(50);
        return !running() && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    }
    void readSome(int ms) {
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, ms) <= 0) return;
        char buf[4096];
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n > 0) out_.append(buf, static_cast<std::size_t>(n));
    }
    const std::string& output() const { return out_; }

private:
    std::string home_;
    int master_ = -1;
    pid_t pid_ = -1;
    int status_ = 0;
    bool exited_ = false;
    std::string out_;
};

TEST(ProgramTerminal, ATerminalThatCannotPlaceTheCursorIsRefusedLikeAnUnknownOne) {
    for (const char* term : {"dumb", "no-such-terminal-type"}) {
        Program p(term, 25, 80);
        EXPECT_EQ(p.exitStatus(), 1) << term;
        EXPECT_NE(p.output().find(std::string("quillox-menu: cannot use terminal type ") + term), std::string::npos)
            << term << ": " << p.output();
    }
}

// Esc and Enter typed at the notice would answer the colour question unseen.
TEST(ProgramTerminal, KeysAtTheWindowTooSmallNoticeReachNothing) {
    Program p("xterm-256color", 10, 40);
    ASSERT_TRUE(p.awaitText("(it is 40 x 10)")) << p.output();
    p.type("\x1b");
    p.readSome(300);
    p.type("\r");
    p.readSome(500);
    EXPECT_TRUE(p.running());
    p.resize(25, 80);
    EXPECT_TRUE(p.awaitText("Monitor?")) << "the question is still asked";
    EXPECT_TRUE(p.running());
}

#else

TEST(ProgramTerminal, NeedsTheProgram) { GTEST_SKIP() << "built without the menu program"; }

#endif

} // namespace
