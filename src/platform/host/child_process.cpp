#include "platform/host/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/host/child_cleanup.h"

extern char** environ;

namespace qx::host {

namespace {

constexpr int kIgnoredWhileChildRuns[] = {SIGINT, SIGQUIT, SIGTSTP};
// Signals the child starts with at their default actions, whatever Quillox does with them.
constexpr int kDefaultInChild[] = {SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU, SIGPIPE, SIGCHLD, SIGHUP, SIGTERM, SIGWINCH};

// The controlling terminal while Quillox is its foreground, else -1.
int foregroundTerminal() {
    const int fd = ::open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return -1;
    if (::tcgetpgrp(fd) != ::getpgrp()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Gives the terminal's foreground to a process group; SIGTTOU is ignored meanwhile, so that
// taking it back from a group that still holds it never stops Quillox.
bool giveForeground(int tty, pid_t group) {
    if (tty < 0) return false;
    struct sigaction ign {}, old{};
    ign.sa_handler = SIG_IGN;
    sigemptyset(&ign.sa_mask);
    ::sigaction(SIGTTOU, &ign, &old);
    int rc = 0;
    while ((rc = ::tcsetpgrp(tty, group)) < 0 && errno == EINTR) {
    }
    ::sigaction(SIGTTOU, &old, nullptr);
    return rc == 0;
}

class IgnoredSignals {
public:
    IgnoredSignals() {
        struct sigaction ign {};
        ign.sa_handler = SIG_IGN;
        sigemptyset(&ign.sa_mask);
        for (std::size_t i = 0; i < std::size(kIgnoredWhileChildRuns); ++i)
            ::sigaction(kIgnoredWhileChildRuns[i], &ign, &saved_[i]);
    }
    ~IgnoredSignals() {
        for (std::size_t i = 0; i < std::size(kIgnoredWhileChildRuns); ++i)
            ::sigaction(kIgnoredWhileChildRuns[i], &saved_[i], nullptr);
    }
    IgnoredSignals(const IgnoredSignals&) = delete;
    IgnoredSignals& operator=(const IgnoredSignals&) = delete;

private:
    struct sigaction saved_[std::size(kIgnoredWhileChildRuns)] {};
};

} // namespace

ChildOutcome runChild(const ChildRequest& request) {
    std::vector<std::string> words;
    words.push_back(request.program);
    words.insert(words.end(), request.args.begin(), request.args.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults, none;
    sigemptyset(&defaults);
    for (int s : kDefaultInChild) sigaddset(&defaults, s);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setpgroup(&attr, 0); // a process group of its own, as a job
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!request.directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, request.directory.c_str());

    const int tty = foregroundTerminal();
    ChildOutcome out;
    {
        IgnoredSignals ignored;
        pid_t pid = -1;
        const int err = ::posix_spawn(&pid, request.program.c_str(), &actions, &attr, argv.data(), environ);
        if (err != 0) {
            out.kind = ChildOutcome::NotStarted;
            out.error = err;
        } else {
            childStarted(pid, tty);
            giveForeground(tty, pid);
            int st = 0;
            for (;;) {
                const pid_t got = ::waitpid(pid, &st, WUNTRACED);
                if (got < 0) {
                    if (errno == EINTR) continue;
                    out.kind = ChildOutcome::Signalled; // lost: as if killed
                    break;
                }
                if (WIFSTOPPED(st)) {
                    // Stopped for touching a terminal we cannot hand it: continuing it would
                    // only stop it again, so it is ended.
                    const int why = WSTOPSIG(st);
                    if (!giveForeground(tty, pid) && (why == SIGTTIN || why == SIGTTOU)) ::kill(-pid, SIGKILL);
                    ::kill(-pid, SIGCONT);
                    continue;
                }
                if (WIFEXITED(st)) out.status = WEXITSTATUS(st);
                else out.kind = ChildOutcome::Signalled, out.status = WTERMSIG(st);
                break;
            }
            childEnded(tty >= 0 ? ::tcgetpgrp(tty) : 0);
            giveForeground(tty, ::getpgrp());
        }
    }
    if (tty >= 0) ::close(tty);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    return out;
}

} // namespace qx::host
