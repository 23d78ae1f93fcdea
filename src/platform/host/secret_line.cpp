#include "platform/host/secret_line.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qx::host {

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::size_t kLongestLine = 4096;

void writeText(int fd, const char* text) {
    for (std::size_t n = std::strlen(text); n > 0;) {
        const ssize_t w = ::write(fd, text, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        text += w;
        n -= static_cast<std::size_t>(w);
    }
}

// What the handlers need, set before they are installed.
int g_fd = -1;
const char* g_prompt = "";
termios g_shown{};  // the modes as found
termios g_hidden{}; // the same without echo
struct sigaction g_previous[NSIG];
volatile sig_atomic_t g_stopped = 0;

void onEnding(int sig) {
    ::tcsetattr(g_fd, TCSANOW, &g_shown);
    ::sigaction(sig, &g_previous[sig], nullptr);
    ::raise(sig); // delivered, as it was before, once this handler returns
}

void onStop(int);

// Echo off again and this file's stop handler back, after a stop or one the system dropped;
// `when` is TCSAFLUSH to drop what was typed meanwhile.
void hideAgain(int when) {
    g_stopped = 0;
    struct sigaction stop{};
    stop.sa_handler = onStop;
    ::sigaction(SIGTSTP, &stop, nullptr);
    ::tcsetattr(g_fd, when, &g_hidden);
}

// Stops with the terminal's modes as found. The stop takes place inside raise (the signal is
// let through at once), and a continue runs onContinue before raise returns; a stop the system
// drops (in a process group no shell watches, as in a script started without job control)
// leaves the echo off and this handler in place.
void onStop(int) {
    ::tcsetattr(g_fd, TCSANOW, &g_shown);
    g_stopped = 1;
    ::signal(SIGTSTP, SIG_DFL);
    sigset_t stop;
    ::sigemptyset(&stop);
    ::sigaddset(&stop, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    ::raise(SIGTSTP);
    if (g_stopped) hideAgain(TCSANOW);
}

// Back from a stop: echo off again, the unfinished line dropped and the prompt shown anew,
// so that the line is typed again from its start.
void onContinue(int) {
    if (!g_stopped) return;
    hideAgain(TCSAFLUSH);
    writeText(g_fd, g_prompt);
}

// Puts the handler on the signal, keeping the one found in g_previous; a signal the program
// was started to ignore (as a command in the background of a script is) stays ignored.
void handle(int sig, void (*handler)(int)) {
    struct sigaction action{};
    action.sa_handler = handler;
    ::sigaction(sig, &action, &g_previous[sig]);
    if (g_previous[sig].sa_handler == SIG_IGN) ::sigaction(sig, &g_previous[sig], nullptr);
}

// Echo off on the terminal while it lives; the modes and the signals' handlers as they were
// afterwards.
class EchoOff {
public:
    EchoOff(int fd, const char* prompt) {
        g_fd = fd;
        g_prompt = prompt;
        g_stopped = 0;
        g_hidden = g_shown;
        g_hidden.c_lflag &= static_cast<tcflag_t>(~(ECHO | ECHOE | ECHOK | ECHONL));
        for (int sig : kEndingSignals) handle(sig, onEnding);
        handle(SIGTSTP, onStop);
        struct sigaction resume{}; // a continue is not ignored: it brings the hidden echo back
        resume.sa_handler = onContinue;
        ::sigaction(SIGCONT, &resume, &g_previous[SIGCONT]);
        ::tcsetattr(fd, TCSAFLUSH, &g_hidden);
    }
    ~EchoOff() {
        ::tcsetattr(g_fd, TCSAFLUSH, &g_shown);
        for (int sig : kEndingSignals) ::sigaction(sig, &g_previous[sig], nullptr);
        ::sigaction(SIGTSTP, &g_previous[SIGTSTP], nullptr);
        ::sigaction(SIGCONT, &g_previous[SIGCONT], nullptr);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;
};

} // namespace

SecretLine readSecretLine(const char* prompt) {
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return {};
    if (::tcgetattr(fd, &g_shown) != 0) {
        ::close(fd);
        return {};
    }
    writeText(fd, prompt);
    SecretLine read{SecretEnd::Typed, ""};
    {
        EchoOff hidden(fd, prompt);
        for (;;) {
            char c = 0;
            const ssize_t n = ::read(fd, &c, 1);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                if (read.text.empty()) read.end = SecretEnd::InputEnded;
                break;
            }
            if (c == '\n') break;
            if (read.text.size() < kLongestLine) read.text.push_back(c);
        }
    }
    writeText(fd, "\n"); // the Enter that was not shown
    ::close(fd);
    return read;
}

} // namespace qx::host
