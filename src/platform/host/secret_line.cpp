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

// What the handlers need, set before they are installed.
int g_fd = -1;
termios g_shown{};  // the modes as found
termios g_hidden{}; // the same without echo
struct sigaction g_previous[NSIG];

void onEnding(int sig) {
    ::tcsetattr(g_fd, TCSANOW, &g_shown);
    ::sigaction(sig, &g_previous[sig], nullptr);
    ::raise(sig); // delivered, as it was before, once this handler returns
}

void onStop(int) {
    ::tcsetattr(g_fd, TCSANOW, &g_shown);
    ::signal(SIGTSTP, SIG_DFL);
    ::raise(SIGTSTP);
}

void onContinue(int) {
    struct sigaction stop{};
    stop.sa_handler = onStop;
    ::sigaction(SIGTSTP, &stop, nullptr);
    ::tcsetattr(g_fd, TCSANOW, &g_hidden);
}

// Echo off on the terminal while it lives; the modes and the signals' handlers as they were
// afterwards.
class EchoOff {
public:
    explicit EchoOff(int fd) {
        g_fd = fd;
        g_hidden = g_shown;
        g_hidden.c_lflag &= static_cast<tcflag_t>(~(ECHO | ECHOE | ECHOK | ECHONL));
        struct sigaction ending{};
        ending.sa_handler = onEnding;
        for (int sig : kEndingSignals) ::sigaction(sig, &ending, &g_previous[sig]);
        struct sigaction stop{};
        stop.sa_handler = onStop;
        ::sigaction(SIGTSTP, &stop, &g_previous[SIGTSTP]);
        struct sigaction resume{};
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

void writeText(int fd, const char* text) {
    for (std::size_t n = std::strlen(text); n > 0;) {
        const ssize_t w = ::write(fd, text, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        text += w;
        n -= static_cast<std::size_t>(w);
    }
}

} // namespace

std::optional<std::string> readSecretLine(const char* prompt) {
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    if (::tcgetattr(fd, &g_shown) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    writeText(fd, prompt);
    std::string line;
    bool ended = false;
    {
        EchoOff hidden(fd);
        for (;;) {
            char c = 0;
            const ssize_t n = ::read(fd, &c, 1);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ended = line.empty();
                break;
            }
            if (c == '\n') break;
            if (line.size() < kLongestLine) line.push_back(c);
        }
    }
    writeText(fd, "\n"); // the Enter that was not shown
    ::close(fd);
    if (ended) return std::nullopt;
    return line;
}

} // namespace qx::host
