#pragma once
// Which host directory each drive letter stands for: QUILLOX_DRIVES, such as
// "C=/,D=/mnt/usb,A=/media/floppy"; by default C: is the host root.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace qx::dos {

class DriveMap {
public:
    // Entries that do not read LETTER=DIRECTORY are passed over; a later entry for a letter
    // replaces an earlier one. An empty or wholly unusable text gives the default map.
    static DriveMap parse(std::string_view text);
    static DriveMap rootOnly(); // C=/

    void map(char letter, std::string hostDir);
    bool mapped(int drive) const; // drive 0 = A
    const std::string& root(int drive) const;
    // Diskette drives are A: and B:.
    static bool isDiskette(int drive) { return drive < 2; }
    // The drive whose root holds the host path (the longest root that does), or -1.
    int driveOf(const std::string& hostPath) const;

private:
    std::array<std::optional<std::string>, 26> roots_{};
};

} // namespace qx::dos
