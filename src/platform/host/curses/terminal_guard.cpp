#include "platform/host/curses/terminal_guard.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/host/child_cleanup.h"

namespace qx::host::guard {

namespace {

constexpr int kFatalSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// Everything the handlers touch is fixed-size and set before they are installed.
char g_bytes[1024];
volatile sig_atomic_t g_length = 0;
volatile sig_atomic_t g_armed = 0;
volatile sig_atomic_t g_active = 0;
volatile sig_atomic_t g_woken = 0;   // a wake byte may wait in the pipe
// The descriptors of the terminal, each with its modes as found: the bytes go to the first.
int g_fd[2] = {-1, -1};
termios g_saved[2]{};
bool g_has_modes[2] = {false, false};
int g_pipe[2] = {-1, -1};
struct sigaction g_previous[NSIG];
using Handler = void (*)(int, siginfo_t*, void*);
Handler g_ours[NSIG];                    // our handler, while installed for the signal
volatile sig_atomic_t g_handling[NSIG];  // the fatal handler runs for the signal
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
    g_woken = 1;
    if (g_pipe[1] >= 0) {
        const int saved = errno;
        [[maybe_unused]] const ssize_t w = ::write(g_pipe[1], &what, 1);
        errno = saved;
    }
}

bool isFunction(const struct sigaction& sa) {
    return (sa.sa_flags & SA_SIGINFO) || (sa.sa_handler != SIG_DFL && sa.sa_handler != SIG_IGN);
}

// The handler that was there before ours, as the kernel would have run it; the default action
// when there was none: the process then dies of the signal.
void passOn(int sig, siginfo_t* info, void* context) {
    const struct sigaction& prev = g_previous[sig];
    if (isFunction(prev)) {
        if (prev.sa_flags & SA_SIGINFO) prev.sa_sigaction(sig, info, context);
        else prev.sa_handler(sig);
        return;
    }
    ::signal(sig, SIG_DFL);
    ::raise(sig); // delivered when the handler returns
}

void onFatal(int sig, siginfo_t* info, void* context) {
    if (g_handling[sig]) { // the handling itself faulted: no second try
        ::signal(sig, SIG_DFL);
        ::raise(sig);
        return;
    }
    g_handling[sig] = 1;
    // A child that has the terminal is hung up first; the terminal is then ours to restore.
    if (hangUpChildren()) g_active = 1;
    restoreNow();
    passOn(sig, info, context);
    g_handling[sig] = 0;
}

void onWindowChange(int sig, siginfo_t* info, void* context) {
    wake('W');
    // ncurses learns of the new size from its own handler.
    if (isFunction(g_previous[sig])) passOn(sig, info, context);
}

void onStop(int, siginfo_t*, void*) {
    const int saved = errno;
    restoreNow();
    ::raise(SIGSTOP);
    // Continued: the program puts its terminal modes back from the main flow.
    wake('C');
    errno = saved;
}

void install(int sig, Handler handler) {
    struct sigaction sa{};
    sa.sa_sigaction = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_SIGINFO | (sig == SIGWINCH || sig == SIGTSTP ? SA_RESTART : 0);
    g_ours[sig] = ::sigaction(sig, &sa, &g_previous[sig]) == 0 ? handler : nullptr;
}

// Puts the previous handler back, unless someone installed another one over ours since:
// theirs stays, and so does what they will put back later.
void uninstall(int sig) {
    const Handler ours = g_ours[sig];
    if (!ours) return;
    g_ours[sig] = nullptr;
    struct sigaction now{};
    if (::sigaction(sig, nullptr, &now) != 0) return;
    if ((now.sa_flags & SA_SIGINFO) && now.sa_sigaction == ours) ::sigaction(sig, &g_previous[sig], nullptr);
}

void onExit() {
    if (g_armed) restoreNow();
}

} // namespace

void arm(int outFd, int inFd, const std::string& restoreBytes) {
    g_fd[0] = outFd;
    g_fd[1] = inFd == outFd ? -1 : inFd;
    for (int i = 0; i < 2; ++i) g_has_modes[i] = g_fd[i] >= 0 && ::tcgetattr(g_fd[i], &g_saved[i]) == 0;
    setRestoreBytes(restoreBytes);
    if (g_pipe[0] < 0 && ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) g_pipe[0] = g_pipe[1] = -1;
    g_active = 1;
    g_armed = 1;
    for (int sig : kFatalSignals) {
        // A signal the program was started to ignore (nohup) stays ignored.
        struct sigaction now{};
        if (::sigaction(sig, nullptr, &now) == 0 && !(now.sa_flags & SA_SIGINFO) && now.sa_handler == SIG_IGN) continue;
        install(sig, onFatal);
    }
    install(SIGTSTP, onStop);
    if (!g_exit_hook) g_exit_hook = std::atexit(onExit) == 0;
}

void chainWindowChange() {
    if (g_armed && !g_ours[SIGWINCH]) install(SIGWINCH, onWindowChange);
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
    for (int sig : kFatalSignals) uninstall(sig);
    uninstall(SIGWINCH);
    uninstall(SIGTSTP);
    takeWakeBytes();
}

void restoreNow() {
    if (!g_armed || !g_active) return;
    writeAll(g_fd[0], g_bytes, static_cast<std::size_t>(g_length));
    for (int i = 0; i < 2; ++i)
        if (g_has_modes[i]) ::tcsetattr(g_fd[i], TCSADRAIN, &g_saved[i]);
}

int wakeFd() { return g_armed ? g_pipe[0] : -1; }

std::string takeWakeBytes() {
    std::string got;
    // Asked at every look at the input: the pipe is read only when a handler wrote to it. A
    // wake after the flag is cleared sets it again, so its byte is read now or at the next ask.
    if (g_pipe[0] < 0 || !g_woken) return got;
    g_woken = 0;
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
