#pragma once
// What the fuzz targets share: a failed check that ends the run (libFuzzer keeps the input),
// a scratch directory on the host, a headless PC with DOS booted over it (drive C is the
// scratch directory), and the text-line model the line readers are checked against.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/host/headless_terminal.h"
#include "platform/machine.h"

namespace qx::fuzz {

inline void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
}

class ScratchDir {
public:
    ScratchDir() {
        char pattern[] = "/tmp/qxfuzz-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        check(made != nullptr, "scratch directory");
        dir_ = made;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& dir() const { return dir_; }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    void write(const std::string& name, std::string_view bytes) const {
        std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        check(static_cast<bool>(out), "writing a scratch file");
    }
    std::string read(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Everything in the directory removed, the directory kept.
    void clear() const {
        for (const auto& e : std::filesystem::directory_iterator(dir_)) std::filesystem::remove_all(e.path());
    }

private:
    std::string dir_;
};

// A PC without a screen on the fake clock; DOS is booted over the scratch directory, which is
// also the program's home, while a DosScope of boot() lives.
struct World {
    ScratchDir scratch;
    host::FakeClock clock{2001, 3, 20, 9, 0, 0};
    host::HeadlessTerminal term{clock};
    Machine machine{term, clock};

    DosConfig config() const {
        DosConfig c;
        c.drives = dos::DriveMap::parse("C=" + scratch.dir());
        c.home = scratch.dir();
        c.startDirectory = scratch.dir();
        return c;
    }
    std::unique_ptr<DosScope> boot() { return std::make_unique<DosScope>(machine, config()); }
};

// A line of the text-line model: its text (NUL as a blank) and where it starts.
struct ModelLine {
    std::string text;
    std::size_t start = 0;
    bool droppedLf = false; // it starts with the LF of a CR LF, which it does not show
};

// The lines of a file: each ends at CR, Ctrl-Z or an LF that does not follow a CR; the LF of
// a CR LF begins the next line and is dropped. No line follows a line end at the file's end.
inline std::vector<ModelLine> modelLines(std::string_view bytes) {
    std::vector<ModelLine> out;
    std::size_t i = 0;
    while (i < bytes.size()) {
        ModelLine l;
        l.start = i;
        if (i > 0 && bytes[i] == '\n' && bytes[i - 1] == '\r') {
            l.droppedLf = true;
            ++i;
        }
        for (; i < bytes.size(); ++i) {
            const char c = bytes[i];
            if (c == '\r' || c == 26 || c == '\n') break;
            l.text.push_back(c == 0 ? ' ' : c);
        }
        if (i < bytes.size()) ++i; // the line end
        out.push_back(std::move(l));
    }
    return out;
}

} // namespace qx::fuzz
