#pragma once
// A booted DOS over a fresh temporary tree: drives C, D and A (a diskette) map to its
// directories c, d and a; the program's home is c\HOME.
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/dos/dos.h"
#include "platform/host/headless_terminal.h"
#include "platform/machine.h"

namespace qx::testing {

struct TempTree {
    std::string root;
    TempTree() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qxdos-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
    }
    ~TempTree() {
        std::error_code ec;
        for (auto& p : std::filesystem::recursive_directory_iterator(root, ec))
            std::filesystem::permissions(p, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(root, ec);
    }
    std::string path(const std::string& rel) const { return root + "/" + rel; }
    void mkdir(const std::string& rel) const { std::filesystem::create_directories(path(rel)); }
    void write(const std::string& rel, const std::string& bytes) const {
        std::ofstream(path(rel), std::ios::binary) << bytes;
    }
    std::string read(const std::string& rel) const {
        std::ifstream in(path(rel), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool exists(const std::string& rel) const { return std::filesystem::exists(std::filesystem::symlink_status(path(rel))); }
    void chmod(const std::string& rel, mode_t mode) const { ::chmod(path(rel).c_str(), mode); }
    // Sets the modification time to a local date and time.
    void touch(const std::string& rel, int year, int month, int day, int hour, int minute, int second) const {
        std::tm tm{};
        tm.tm_year = year - 1900;
        tm.tm_mon = month - 1;
        tm.tm_mday = day;
        tm.tm_hour = hour;
        tm.tm_min = minute;
        tm.tm_sec = second;
        tm.tm_isdst = -1;
        const std::time_t t = std::mktime(&tm);
        const timeval tv[2] = {{t, 0}, {t, 0}};
        ::utimes(path(rel).c_str(), tv);
    }
};

struct DosRig {
    TempTree tree;
    host::FakeClock clock{2001, 3, 20, 9, 0, 0};
    host::HeadlessTerminal term{clock};
    Machine m{term, clock};
    std::optional<DosScope> scope;

    explicit DosRig(bool boot = true) {
        tree.mkdir("c/HOME");
        tree.mkdir("d");
        tree.mkdir("a");
        if (boot) start();
    }
    DosConfig config() const {
        DosConfig c;
        c.drives = dos::DriveMap::parse("C=" + tree.path("c") + ",D=" + tree.path("d") + ",A=" + tree.path("a"));
        c.home = tree.path("c/HOME");
        c.startDirectory = tree.path("c");
        c.comspec = "/bin/sh";
        return c;
    }
    void start() { start(config()); }
    void start(DosConfig c) {
        scope.reset();
        scope.emplace(m, std::move(c));
    }
    Dos& dos() { return scope->dos(); }
};

} // namespace qx::testing
