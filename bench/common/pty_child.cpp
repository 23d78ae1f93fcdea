#include "pty_child.h"

#include "proc_counters.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qx::bench {

PtyChild::PtyChild(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& cwd,
                   int rows, int cols) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_ = forkpty(&fd_, nullptr, nullptr, &ws);
    if (pid_ < 0) throw std::runtime_error("forkpty failed");
    if (pid_ == 0) {
        if (chdir(cwd.c_str()) != 0) _exit(126);
        for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
        execvp(args[0], args.data());
        _exit(127);
    }
}

PtyChild::~PtyChild() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        try {
            for (int i = 0; i < 50 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i) readSome(20);
        } catch (const std::runtime_error&) {
        }
        if (waitpid(pid_, nullptr, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    if (fd_ >= 0) close(fd_);
}

std::size_t PtyChild::readSome(int timeoutMs) {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return 0;
    char buf[65536];
    const ssize_t n = read(fd_, buf, sizeof buf);
    if (n <= 0) throw std::runtime_error("the program ended");
    seen_.append(buf, static_cast<std::size_t>(n));
    return static_cast<std::size_t>(n);
}

Clock::time_point PtyChild::waitFor(const std::string& text, std::chrono::seconds limit, long* peakKb) {
    const Clock::time_point deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        if (peakKb) *peakKb = std::max(*peakKb, anonResidentKb());
        if (readSome(peakKb ? 20 : 50) == 0) continue;
        const Clock::time_point at = Clock::now();
        if (const auto pos = seen_.find(text); pos != std::string::npos) {
            before_ = seen_.substr(0, pos);
            seen_.erase(0, pos + text.size());
            return at;
        }
        if (seen_.size() > (1u << 20)) seen_.erase(0, seen_.size() - 4096);
    }
    throw std::runtime_error("\"" + text + "\" did not arrive in time; the last output: " +
                             seen_.substr(seen_.size() > 300 ? seen_.size() - 300 : 0));
}

Clock::time_point PtyChild::lastByte(std::chrono::milliseconds quiet, Clock::time_point since, std::size_t* bytes,
                                     std::chrono::milliseconds first) {
    Clock::time_point last = since;
    std::size_t total = 0;
    // A busy machine may take a while to answer at all: the quiet time counts from the first bytes.
    int wait = static_cast<int>(first.count());
    while (const std::size_t n = readSome(std::exchange(wait, static_cast<int>(quiet.count())))) {
        last = Clock::now();
        total += n;
    }
    seen_.clear();
    if (bytes) *bytes = total;
    return last;
}

Clock::time_point PtyChild::waitForScreen(const std::function<bool(const std::string&)>& done,
                                          std::chrono::seconds limit) {
    seen_.clear();
    const Clock::time_point deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        if (readSome(50) == 0) continue;
        const Clock::time_point at = Clock::now();
        if (done(seen_)) {
            seen_.clear();
            return at;
        }
    }
    throw std::runtime_error("the screen did not come in time; the last output: " +
                             seen_.substr(seen_.size() > 300 ? seen_.size() - 300 : 0));
}

bool PtyChild::waitEnd(std::chrono::seconds limit) {
    const Clock::time_point deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        try {
            readSome(50);
        } catch (const std::runtime_error&) {
            // the terminal closed: the program has ended
        }
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            return true;
        }
    }
    return false;
}

void PtyChild::settle(std::chrono::milliseconds quiet) {
    while (readSome(static_cast<int>(quiet.count())) > 0) {
    }
    seen_.clear();
}

void PtyChild::send(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno != EINTR) throw std::runtime_error("write to the pty failed");
        if (n > 0) done += static_cast<std::size_t>(n);
    }
}

double PtyChild::cpuSeconds() const { return static_cast<double>(procCounters(pid_).cpuNs) / 1e9; }

double PtyChild::treeCpuSeconds() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
    const std::string all((std::istreambuf_iterator<char>(in)), {});
    std::istringstream rest(all.substr(all.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 17 && rest >> field; ++i)
        if (i >= 14) ticks += std::stod(field); // utime, stime, cutime, cstime
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long PtyChild::statusKb(const char* field) const { return qx::bench::statusKb(pid_, field); }

Timed runToEnd(const std::vector<std::string>& argv, const std::string& cwd) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        if (chdir(cwd.c_str()) != 0) _exit(126);
        execvp(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage use{};
    wait4(pid, &status, 0, &use);
    Timed t;
    t.wall = std::chrono::duration<double>(Clock::now() - start).count();
    t.cpu = static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
            static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
    return t;
}

} // namespace qx::bench
