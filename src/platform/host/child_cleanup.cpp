#include "platform/host/child_cleanup.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qx::host {

namespace {

// How long the hung-up groups have to end before they are killed, in steps of 10 ms.
constexpr int kGraceSteps = 50;
// At most this many of the child's jobs are hung up.
constexpr int kMostJobs = 32;

volatile sig_atomic_t g_pid = 0;      // the running child, 0 when none
volatile sig_atomic_t g_group = 0;    // the last child's process group
volatile sig_atomic_t g_left = 0;     // the foreground group the last child left behind
volatile sig_atomic_t g_tty = -1;
char g_file[PATH_MAX];
volatile sig_atomic_t g_hasFile = 0;

bool alive(pid_t group) { return group > 0 && (::kill(-group, 0) == 0 || errno == EPERM); }

void signalGroup(pid_t group, int sig) {
    if (group > 0) ::kill(-group, sig);
}

void pause10ms() {
    timespec t{0, 10'000'000};
    while (::nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

// Gives the terminal's foreground back to the program, which is then a background group:
// SIGTTOU is blocked meanwhile so that asking does not stop it.
void takeForeground(int tty) {
    sigset_t ttou, old;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    ::sigprocmask(SIG_BLOCK, &ttou, &old);
    ::tcsetpgrp(tty, ::getpgrp());
    ::sigprocmask(SIG_SETMASK, &old, nullptr);
}

// The process groups of the child's own children that are jobs of their own in the program's
// session: the jobs an interactive shell runs in the background. Read from /proc with plain
// system calls, so that a signal handler may ask.
int jobGroupsOf(pid_t child, pid_t skip1, pid_t skip2, pid_t* groups) {
    char path[64] = "/proc/";
    char* p = path + 6;
    const auto put = [&p](long n) {
        char digits[24];
        int k = 0;
        do digits[k++] = static_cast<char>('0' + n % 10); while ((n /= 10) > 0);
        while (k > 0) *p++ = digits[--k];
    };
    put(child);
    std::memcpy(p, "/task/", 6), p += 6;
    put(child);
    std::memcpy(p, "/children", 10);
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    char buf[4096];
    ssize_t n = 0;
    while ((n = ::read(fd, buf, sizeof buf - 1)) < 0 && errno == EINTR) {
    }
    ::close(fd);
    if (n <= 0) return 0;
    const pid_t session = ::getsid(0);
    int count = 0;
    long pid = 0;
    for (ssize_t i = 0; i <= n && count < kMostJobs; ++i) {
        if (i < n && buf[i] >= '0' && buf[i] <= '9') {
            pid = pid * 10 + (buf[i] - '0');
            continue;
        }
        const pid_t job = static_cast<pid_t>(pid);
        pid = 0;
        const pid_t group = job > 0 ? ::getpgid(job) : -1;
        if (group <= 0 || group == skip1 || group == skip2 || group == ::getpgrp() || ::getsid(job) != session) continue;
        bool known = false;
        for (int j = 0; j < count; ++j) known = known || groups[j] == group;
        if (!known) groups[count++] = group;
    }
    return count;
}

} // namespace

void childStarted(int pid, int tty) {
    g_group = pid;
    g_left = 0;
    g_tty = tty;
    g_pid = pid;
}

void childEnded(int leftForeground) {
    g_pid = 0;
    g_tty = -1;
    g_left = leftForeground;
}

void removeAtFatalEnd(const std::string& path) {
    g_hasFile = 0;
    if (path.empty() || path.size() >= sizeof g_file) return;
    std::memcpy(g_file, path.c_str(), path.size() + 1);
    g_hasFile = 1;
}

bool removedAtFatalEnd(const std::string& path) { return g_hasFile && path == g_file; }

bool hangUpChildren(bool afterEnd) {
    const int saved = errno;
    const pid_t pid = g_pid, self = ::getpgrp();
    const int tty = g_tty;
    pid_t group = 0, foreground = 0;
    if (pid > 0) {
        group = pid;
        foreground = tty >= 0 ? ::tcgetpgrp(tty) : 0;
    } else if (afterEnd) {
        group = g_group;
        foreground = g_left;
    }
    if (foreground == self || foreground == group) foreground = 0;
    // The jobs the child runs in the background are hung up as its shell would on a hang-up
    // of the terminal; one that ignores it (nohup) is left running.
    pid_t jobs[kMostJobs];
    const int jobCount = pid > 0 ? jobGroupsOf(pid, group, foreground, jobs) : 0;
    for (const int sig : {SIGHUP, SIGCONT}) {
        signalGroup(group, sig);
        signalGroup(foreground, sig);
        for (int j = 0; j < jobCount; ++j) signalGroup(jobs[j], sig);
    }
    for (int i = 0; i < kGraceSteps; ++i) {
        if (pid > 0) ::waitpid(pid, nullptr, WNOHANG); // an ended child counts no longer
        if (!alive(group) && !alive(foreground)) break;
        pause10ms();
    }
    for (const pid_t g : {group, foreground})
        if (alive(g)) signalGroup(g, SIGKILL);
    if (pid > 0 && tty >= 0) takeForeground(tty);
    if (g_hasFile) {
        ::unlink(g_file);
        g_hasFile = 0;
    }
    g_pid = 0;
    g_group = 0;
    g_left = 0;
    errno = saved;
    return pid > 0;
}

} // namespace qx::host
