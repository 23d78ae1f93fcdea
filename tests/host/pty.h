#pragma once
// A pseudo-terminal for driving the curses backend in tests: the backend gets the slave side,
// the test types into and reads the screen output from the master side.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace qx::host::testing {

class Pty {
public:
    explicit Pty(int rows = 25, int cols = 80) {
        winsize ws{static_cast<unsigned short>(rows), static_cast<unsigned short>(cols), 0, 0};
        if (::openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) throw std::runtime_error("openpty");
        ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    }
    ~Pty() {
        ::close(slave_);
        ::close(master_);
    }
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    int master() const { return master_; }
    int slave() const { return slave_; }

    // What the user types.
    void send(std::string_view bytes) const {
        while (!bytes.empty()) {
            const ssize_t n = ::write(master_, bytes.data(), bytes.size());
            if (n <= 0) throw std::runtime_error("pty write");
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
    }

    // Everything written to the terminal since the last call; the kernel hands pty output on
    // asynchronously, so this reads until the line has been quiet for a moment.
    std::string take(int quietMs = 30) const {
        std::string out;
        char buf[65536];
        for (;;) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, quietMs) <= 0) break;
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n <= 0) break;
            out.append(buf, static_cast<std::size_t>(n));
        }
        return out;
    }

    void resize(int rows, int cols) const {
        winsize ws{static_cast<unsigned short>(rows), static_cast<unsigned short>(cols), 0, 0};
        ::ioctl(master_, TIOCSWINSZ, &ws);
    }

private:
    int master_ = -1, slave_ = -1;
};

} // namespace qx::host::testing
