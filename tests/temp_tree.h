#pragma once
// The tests' temporary directory: made fresh under the system's temporary directory, and
// removed with everything in it (read-only entries included) when the fixture ends.
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace qx::testing {

class TempTree {
public:
    TempTree() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillox-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        root = pattern;
    }
    ~TempTree() {
        std::error_code ec;
        for (auto& p : std::filesystem::recursive_directory_iterator(root, ec))
            std::filesystem::permissions(p, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(root, ec);
    }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    std::string root;
    std::filesystem::path dir() const { return root; }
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

} // namespace qx::testing
