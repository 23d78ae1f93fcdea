#include "platform/host/curses/terminal_guard.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace qx::host::guard {

namespace {

constexpr int kFatalSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// Everything the handlers touch is fixed-size and set before they are installed.
char g_bytes[1024];
volatile sig_atomic_t g_length = 0;
volatile sig_atomic_t g_armed = 0;
volatile sig_atomic_t g_active = 0;
int g_fd = -1;
termios g_saved{};
int g_pipe[2] = {-1, -1};
struct sigaction g_previous[NSIG];
bool g_exit_hook = false;

void writeAll(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
}

void wake(char what) {
    if (g_pipe[1] >= 0) {
        const int saved = errno;
        [[maybe_unused]] const ssize_t w = ::write(g_pipe[1], &what, 1);
        errno = saved;
    }
}

void onFatal(int sig) {
    restoreNow();
    ::signal(sig, SIG_DFL);
    ::raise(sig); // delivered when the handler returns: the process dies of the signal
}

void onWindowChange(int sig) {
    wake('W');
    // ncurses learns of the new size from its own handler.
    const auto& prev = g_previous[sig];
    if (!(prev.sa_flags & SA_SIGINFO) && prev.sa_handler != SIG_DFL && prev.sa_handler != SIG_IGN)
        prev.sa_handler(sig);
}

void onStop(int) {
    const int saved = errno;
    restoreNow();
    ::raise(SIGSTOP);
    // Continued: the program puts its terminal modes back from the main flow.
    wake('C');
    errno = saved;
}

void install(int sig, void (*handler)(int)) {
    struct sigaction sa{};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = sig == SIGWINCH || sig == SIGTSTP ? SA_RESTART : 0;
    ::sigaction(sig, &sa, &g_previous[sig]);
}

void onExit() {
    if (g_armed) restoreNow();
}

} // namespace

void arm(int fd, const termios& saved, const std::string& restoreBytes) {
    g_fd = fd;
    g_saved = saved;
    setRestoreBytes(restoreBytes);
    if (g_pipe[0] < 0 && ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) g_pipe[0] = g_pipe[1] = -1;
    g_active = 1;
    g_armed = 1;
    for (int sig : kFatalSignals) install(sig, onFatal);
    install(SIGWINCH, onWindowChange);
    install(SIGTSTP, onStop);
    if (!g_exit_hook) g_exit_hook = std::atexit(onExit) == 0;
}

void setRestoreBytes(const std::string& restoreBytes) {
    const std::size_t n = std::min(restoreBytes.size(), sizeof g_bytes);
    g_length = 0; // a handler running meanwhile writes nothing rather than half a string
    std::memcpy(g_bytes, restoreBytes.data(), n);
    g_length = static_cast<sig_atomic_t>(n);
}

bool armed() { return g_armed != 0; }

void setActive(bool active) { g_active = active ? 1 : 0; }

void disarm() {
    if (!g_armed) return;
    g_armed = 0;
    for (int sig : kFatalSignals) ::sigaction(sig, &g_previous[sig], nullptr);
    ::sigaction(SIGWINCH, &g_previous[SIGWINCH], nullptr);
    ::sigaction(SIGTSTP, &g_previous[SIGTSTP], nullptr);
    takeWakeBytes();
}

void restoreNow() {
    if (!g_armed || !g_active) return;
    writeAll(g_fd, g_bytes, static_cast<std::size_t>(g_length));
    ::tcsetattr(g_fd, TCSADRAIN, &g_saved);
}

int wakeFd() { return g_armed ? g_pipe[0] : -1; }

std::string takeWakeBytes() {
    std::string got;
    if (g_pipe[0] < 0) return got;
    char buf[64];
    for (;;) {
        const ssize_t n = ::read(g_pipe[0], buf, sizeof buf);
        if (n > 0) got.append(buf, static_cast<std::size_t>(n));
        else if (n < 0 && errno == EINTR) continue;
        else break;
    }
    return got;
}

} // namespace qx::host::guard
