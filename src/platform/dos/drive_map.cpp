// The drive letters and their host directories.
#include "platform/dos/drive_map.h"

#include "platform/host/fs/host_fs.h"

namespace qx::dos {

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Absolute, without a trailing slash except for the root itself; links resolved when the
// directory exists (a diskette drive may have no medium in it yet).
std::string normalised(std::string dir) {
    if (auto real = host::fs::realPath(dir)) return *real;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

} // namespace

DriveMap DriveMap::rootOnly() {
    DriveMap m;
    m.map('C', "/");
    return m;
}

DriveMap DriveMap::parse(std::string_view text) {
    DriveMap m;
    bool any = false;
    while (!text.empty()) {
        const auto comma = text.find(',');
        const std::string_view item = trimmed(text.substr(0, comma));
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        const auto eq = item.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view letter = trimmed(item.substr(0, eq));
        const std::string_view dir = trimmed(item.substr(eq + 1));
        if (letter.size() != 1 || dir.empty() || dir.front() != '/') continue;
        const char c = static_cast<char>(letter[0] & ~0x20);
        if (c < 'A' || c > 'Z') continue;
        m.map(c, std::string(dir));
        any = true;
    }
    return any ? m : rootOnly();
}

void DriveMap::map(char letter, std::string hostDir) {
    roots_[static_cast<std::size_t>(letter - 'A')] = normalised(std::move(hostDir));
}

bool DriveMap::mapped(int drive) const { return drive >= 0 && drive < 26 && roots_[static_cast<std::size_t>(drive)]; }

const std::string& DriveMap::root(int drive) const { return *roots_[static_cast<std::size_t>(drive)]; }

int DriveMap::driveOf(const std::string& hostPath) const {
    int best = -1;
    std::size_t bestLength = 0;
    for (int d = 0; d < 26; ++d) {
        if (!mapped(d)) continue;
        const std::string& r = root(d);
        const bool inside = r == "/" ? (!hostPath.empty() && hostPath.front() == '/')
                                     : hostPath.compare(0, r.size(), r) == 0 &&
                                           (hostPath.size() == r.size() || hostPath[r.size()] == '/');
        // On a tie a fixed disk wins over a diskette drive.
        if (inside && (best < 0 || r.size() > bestLength || (r.size() == bestLength && isDiskette(best)))) {
            best = d;
            bestLength = r.size();
        }
    }
    return best;
}

} // namespace qx::dos
