#include "pty_session.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <stdexcept>

#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qx::bench {

PtySession::PtySession(const std::vector<std::string>& argv, const std::vector<std::string>& env, int rows,
                       int cols, const std::string& cwd) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    started_ = Clock::now();
    pid_ = forkpty(&fd_, nullptr, nullptr, &ws);
    if (pid_ < 0) throw std::runtime_error("forkpty failed");
    if (pid_ == 0) {
        if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
        for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
        execvp(args[0], args.data());
        _exit(127);
    }
}

PtySession::~PtySession() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        std::string sink;
        // Let it restore the terminal and end; then make sure.
        try {
            for (int i = 0; i < 50 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i) readSome(20, sink);
        } catch (const std::runtime_error&) {
            // the pty closed: the program has ended
        }
        if (waitpid(pid_, nullptr, WNOHANG) == 0) {
            ::kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    if (fd_ >= 0) close(fd_);
}

std::size_t PtySession::readSome(int timeoutMs, std::string& into) {
    pollfd p{fd_, POLLIN, 0};
    const int r = poll(&p, 1, timeoutMs);
    if (r <= 0) return 0;
    char buf[65536];
    const ssize_t n = read(fd_, buf, sizeof buf);
    if (n <= 0) throw std::runtime_error("the program ended; its last output: " + into.substr(into.size() > 200 ? into.size() - 200 : 0));
    into.append(buf, static_cast<std::size_t>(n));
    return static_cast<std::size_t>(n);
}

PtySession::Clock::time_point PtySession::readUntil(const std::function<bool(const std::string&)>& done,
                                                    std::chrono::seconds limit) {
    std::string seen;
    const Clock::time_point deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        if (readSome(100, seen) == 0) continue;
        const Clock::time_point at = Clock::now();
        if (done(seen)) return at;
    }
    throw std::runtime_error("the screen was not complete in time");
}

PtySession::Clock::time_point PtySession::readUntil(const std::vector<std::string>& markers,
                                                    std::chrono::seconds limit) {
    return readUntil(
        [&markers](const std::string& seen) {
            for (const std::string& m : markers)
                if (seen.find(m) == std::string::npos) return false;
            return true;
        },
        limit);
}

double PtySession::kill() {
    if (pid_ <= 0) return 0;
    ::kill(pid_, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(pid_, &status, 0, &usage);
    pid_ = -1;
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::size_t PtySession::drain(std::chrono::milliseconds quiet) {
    std::string seen;
    std::size_t total = 0;
    while (const std::size_t n = readSome(static_cast<int>(quiet.count()), seen)) {
        total += n;
        seen.clear();
    }
    return total;
}

void PtySession::send(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno != EINTR) throw std::runtime_error("write to the pty failed");
        if (n > 0) done += static_cast<std::size_t>(n);
    }
}

} // namespace qx::bench
