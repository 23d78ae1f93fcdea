#pragma once
// Homes for the menu program in scratch directories: a menu data file and a parameter file of
// the colour set-up, so that no colour question is asked.
#include <filesystem>
#include <string>

namespace qx::bench {

inline constexpr const char* kOneEntryMenu = "#1]Alpha]echo alpha]\r\n";

// Writes the menu file given and the parameter file into dir (made when missing).
void writeMenuHome(const std::filesystem::path& dir, const std::string& menuFile = kOneEntryMenu);

// A directory of its own under the temporary directory, named after the benchmark and this
// process, removed with everything in it at the end.
struct ScratchDir {
    explicit ScratchDir(const std::string& name);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    std::filesystem::path path;
};

} // namespace qx::bench
