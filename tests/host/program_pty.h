#pragma once
// The whole program on a pseudo-terminal, in a home of its own: started directly as the
// terminal's session leader, or by a shell that is the session leader and reports how the
// program ended and the terminal's modes before and after (as the quillox script runs it).
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#ifdef QX_MENU_PROGRAM

namespace qx::host::testing {

class Program {
public:
    struct Options {
        const char* term = "xterm-256color";
        int rows = 25, cols = 80;
        std::vector<std::pair<std::string, std::string>> env;   // further settings
        std::vector<std::pair<std::string, std::string>> files; // the home's files
        bool underShell = false;
        std::string home; // an existing home to use (kept); empty: a fresh one
    };

    Program(const char* term, int rows, int cols) : Program(Options{term, rows, cols, {}, {}, false, {}}) {}
    explicit Program(const Options& o) {
        if (o.home.empty()) {
            char pattern[] = "/tmp/qx-program-XXXXXX";
            home_ = ::mkdtemp(pattern);
            own_ = true;
        } else {
            home_ = o.home;
        }
        for (const auto& [name, bytes] : o.files) std::ofstream(home_ + "/" + name, std::ios::binary) << bytes;
        underShell_ = o.underShell;
        winsize ws{static_cast<unsigned short>(o.rows), static_cast<unsigned short>(o.cols), 0, 0};
        pid_ = ::forkpty(&master_, nullptr, nullptr, &ws);
        if (pid_ == 0) {
            ::setenv("TERM", o.term, 1);
            ::setenv("QUILLOX_HOME", home_.c_str(), 1);
            for (const auto& [name, value] : o.env) ::setenv(name.c_str(), value.c_str(), 1);
            if (::chdir(home_.c_str()) != 0) ::_exit(99);
            if (o.underShell)
                ::execl("/bin/sh", "sh", "-c", "stty -g; \"$0\"; echo \"menu ended $?\"; stty -g", QX_MENU_PROGRAM,
                        static_cast<char*>(nullptr));
            else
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
        if (own_) std::filesystem::remove_all(home_);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    const std::string& home() const { return home_; }
    // The menu program's process: the one started, or the shell's child.
    pid_t menu(int ms = 5000) {
        if (!underShell_) return pid_;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        do {
            std::ifstream children("/proc/" + std::to_string(pid_) + "/task/" + std::to_string(pid_) + "/children");
            pid_t child = 0;
            if (children >> child) return child;
            if (readOnce(10) == Read::Ended) ::usleep(10'000);
        } while (std::chrono::steady_clock::now() < end);
        return pid_;
    }

    // Output until it contains what, or the time is up; true when it came.
    bool awaitText(const std::string& what, int ms = 5000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (out_.find(what, seen_) == std::string::npos && std::chrono::steady_clock::now() < end &&
               readOnce(20) != Read::Ended) {
        }
        const auto at = out_.find(what, seen_);
        if (at == std::string::npos) return false;
        seen_ = at + what.size(); // the next wait looks for what comes after
        return true;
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
    // Waits for the end, reading meanwhile, then reads everything the program wrote; the exit
    // status, -1 when it did not end in time.
    int exitStatus(int ms = 5000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        const int ended = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0)); // readable at the end
        while (running()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            // A terminal that has hung up is readable for ever: from then on only the end is waited for.
            pollfd p[2] = {{hungUp_ ? -1 : master_, POLLIN, 0}, {ended, POLLIN, 0}};
            ::poll(p, 2, static_cast<int>(std::min<long>(left.count(), 50)));
            if (p[0].revents != 0) readOnce(0);
        }
        if (ended >= 0) ::close(ended);
        // The last bytes may reach the terminal's side in more than one piece: read on until it
        // reports that nobody holds it any more (or, when something still does, it is quiet).
        while (readOnce(50) == Read::Data) {
        }
        return !running() && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    }
    void readSome(int ms) { readOnce(ms); }
    const std::string& output() const { return out_; }

private:
    enum class Read { Data, Quiet, Ended };
    // One read of what the terminal has within ms. Ended once the program's side is closed and
    // everything written to it has been read.
    Read readOnce(int ms) {
        if (hungUp_) return Read::Ended;
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, ms) <= 0) return Read::Quiet;
        char buf[4096];
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n > 0) {
            out_.append(buf, static_cast<std::size_t>(n));
            return Read::Data;
        }
        if (n < 0 && errno == EINTR) return Read::Quiet;
        hungUp_ = true;
        return Read::Ended;
    }

    std::string home_;
    bool own_ = false, underShell_ = false;
    int master_ = -1;
    pid_t pid_ = -1;
    int status_ = 0;
    bool exited_ = false, hungUp_ = false;
    std::string out_;
    std::size_t seen_ = 0;
};

} // namespace qx::host::testing

#endif
