// Resolving DOS paths to host paths.
#include "platform/dos/paths.h"

#include "platform/dos/dos_errors.h"
#include "platform/dos/dos_names.h"
#include "platform/user_text.h"

namespace qx::dos {

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// "NAME." names NAME, as on DOS.
std::string withoutTrailingDot(std::string part) {
    if (part != "." && part != ".." && part.size() > 1 && part.back() == '.') part.pop_back();
    return part;
}

} // namespace

Paths::Paths(const DriveMap& drives, NameCache& names) : drives_(drives), names_(names) {}

std::string Paths::join(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) {
        if (!out.empty()) out += '\\';
        out += p;
    }
    return out;
}

std::uint16_t Paths::parse(std::string_view path, int& drive, std::vector<std::string>& parts) const {
    if (path.empty()) return doserr::kPathNotFound;
    drive = currentDrive;
    if (path.size() >= 2 && path[1] == ':') {
        const char letter = static_cast<char>(path[0] & ~0x20);
        if (letter < 'A' || letter > 'Z') return doserr::kInvalidDrive;
        drive = letter - 'A';
        path.remove_prefix(2);
    }
    if (!drives_.mapped(drive)) return doserr::kInvalidDrive;
    if (!path.empty() && isSeparator(path.front())) parts.clear();
    else parts = cwd[static_cast<std::size_t>(drive)];
    std::size_t i = 0;
    while (i < path.size()) {
        while (i < path.size() && isSeparator(path[i])) ++i;
        std::size_t j = i;
        while (j < path.size() && !isSeparator(path[j])) ++j;
        if (j > i) {
            const std::string part = withoutTrailingDot(std::string(path.substr(i, j - i)));
            if (part == "..") {
                if (parts.empty()) return doserr::kPathNotFound;
                parts.pop_back();
            } else if (part != ".") {
                parts.push_back(part);
            }
        }
        i = j;
    }
    return 0;
}

std::uint16_t Paths::directory(int drive, const std::vector<std::string>& parts, std::string& hostDir,
                               std::vector<std::string>* dosParts) {
    hostDir = drives_.root(drive);
    if (dosParts) dosParts->clear();
    for (const auto& part : parts) {
        if (hasWildcards(part)) return doserr::kPathNotFound;
        auto found = names_.find(hostDir, part);
        if (found.kind != NameCache::Found::Kind::Entry) return doserr::kPathNotFound;
        const std::string next = host::fs::join(hostDir, found.hostName);
        if (found.type != host::fs::FileType::Directory) {
            const auto info = host::fs::stat(next); // a link, or a directory that does not say
            if (!info || info->type != host::fs::FileType::Directory) return doserr::kPathNotFound;
        }
        hostDir = next;
        if (dosParts) dosParts->push_back(std::move(found.dosName));
    }
    return 0;
}

std::uint16_t Paths::resolve(std::string_view path, Entry& out) {
    std::vector<std::string> parts;
    int drive = 0;
    if (const auto e = parse(path, drive, parts)) return e == doserr::kInvalidDrive ? doserr::kPathNotFound : e;
    out = Entry{};
    out.drive = drive;
    if (parts.empty()) {
        out.hostDir = out.hostPath = drives_.root(drive);
        out.type = host::fs::FileType::Directory;
        out.exists = host::fs::dirStamp(out.hostPath).has_value();
        return out.exists ? 0 : doserr::kPathNotFound;
    }
    const std::string last = parts.back();
    parts.pop_back();
    if (const auto e = directory(drive, parts, out.hostDir, &out.dosParts)) return e;
    NameCache::Found found;
    if (hasWildcards(last)) {
        if (!host::fs::dirStamp(out.hostDir)) return doserr::kPathNotFound;
        found.kind = NameCache::Found::Kind::None;
    } else {
        found = names_.find(out.hostDir, last);
    }
    if (found.kind == NameCache::Found::Kind::NoDirectory) return doserr::kPathNotFound;
    if (found.kind == NameCache::Found::Kind::None) {
        out.hostName = usertext::cp437ToUtf8(last);
        out.hostPath = host::fs::join(out.hostDir, out.hostName);
        out.dosParts.push_back(upper(last));
        return 0;
    }
    out.hostName = std::move(found.hostName);
    out.hostPath = host::fs::join(out.hostDir, out.hostName);
    out.dosName = std::move(found.dosName);
    out.dosParts.push_back(out.dosName);
    out.type = found.type;
    if (out.type == host::fs::FileType::Unknown) {
        const auto info = host::fs::stat(out.hostPath);
        out.type = info ? info->type : host::fs::FileType::Other;
    }
    out.exists = true;
    return 0;
}

std::optional<std::vector<std::string>> Paths::dosPartsOf(int drive, const std::string& hostPath) {
    const std::string& root = drives_.root(drive);
    std::string_view rest(hostPath);
    if (root != "/") rest.remove_prefix(root.size());
    std::vector<std::string> parts;
    std::string dir = root;
    while (!rest.empty()) {
        while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
        const auto slash = rest.find('/');
        const std::string name(rest.substr(0, slash));
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
        if (name.empty()) break;
        const std::string dos = names_.dosName(dir, name);
        if (dos.empty()) return std::nullopt;
        parts.push_back(dos);
        dir = host::fs::join(dir, name);
    }
    return parts;
}

} // namespace qx::dos
