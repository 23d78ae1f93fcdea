// Drive, directory, search, time and memory services.
#include <algorithm>

#include <cstring>

#include "platform/dos/dos.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/name_cache.h"
#include "platform/dos/paths.h"
#include "platform/dos/searches.h"
#include "platform/host/fs/host_fs.h"

namespace qx {

namespace {

constexpr std::uint8_t kDisketteMedia = 0xF0;
constexpr std::uint8_t kFixedMedia = 0xF8;
constexpr std::uint32_t kBytesPerSector = 512;
constexpr std::uint32_t kSectorsPerCluster = 8;
constexpr std::uint64_t kClusterBytes = kBytesPerSector * kSectorsPerCluster;
constexpr int kDriveLetters = 26; // LASTDRIVE=Z
constexpr std::size_t kLongestDirectory = 63; // DOS keeps 64 bytes with the terminator

} // namespace

int Dos::currentDrive() const { return paths_->currentDrive; }

int Dos::selectDrive(int drive) {
    if (config_.drives.mapped(drive)) paths_->currentDrive = drive;
    return kDriveLetters;
}

std::optional<Dos::AllocationInfo> Dos::allocationInfo(int drive) {
    const int d = drive == 0 ? paths_->currentDrive : drive - 1;
    if (!config_.drives.mapped(d)) return std::nullopt;
    const auto space = host::fs::space(config_.drives.root(d));
    const std::uint64_t clusters = space ? space->totalBytes / kClusterBytes : 0;
    return AllocationInfo{dos::DriveMap::isDiskette(d) ? kDisketteMedia : kFixedMedia,
                          static_cast<std::uint8_t>(kSectorsPerCluster), static_cast<std::uint16_t>(kBytesPerSector),
                          static_cast<std::uint16_t>(std::min<std::uint64_t>(clusters, 0xFFFF))};
}

std::optional<Dos::FreeSpace> Dos::freeSpace(int drive) {
    const int d = drive == 0 ? paths_->currentDrive : drive - 1;
    if (!config_.drives.mapped(d)) return std::nullopt;
    const auto space = host::fs::space(config_.drives.root(d));
    if (!space) return std::nullopt; // no medium: as a drive that is not ready
    auto clusters = [](std::uint64_t bytes) {
        return static_cast<std::uint32_t>(std::min<std::uint64_t>(bytes / kClusterBytes, 0xFFFFFFFFu));
    };
    return FreeSpace{kSectorsPerCluster, kBytesPerSector, clusters(space->freeBytes), clusters(space->totalBytes)};
}

std::uint16_t Dos::setLogicalDrive(int drive) {
    const int d = drive == 0 ? paths_->currentDrive : drive - 1;
    if (!config_.drives.mapped(d)) return doserr::kInvalidDrive;
    logical_[static_cast<std::size_t>(d)] = d + 1;
    return 0;
}

int Dos::logicalDrive(int drive) {
    const int d = drive == 0 ? paths_->currentDrive : drive - 1;
    if (!config_.drives.mapped(d)) return 0;
    return logical_[static_cast<std::size_t>(d)];
}

std::uint16_t Dos::currentDirectory(int drive, std::string& path) {
    const int d = drive == 0 ? paths_->currentDrive : drive - 1;
    if (!config_.drives.mapped(d)) return doserr::kInvalidDrive;
    path = dos::Paths::join(paths_->cwd[static_cast<std::size_t>(d)]);
    return 0;
}

std::uint16_t Dos::changeDirectory(std::string_view path) { return changeDirectory(path, false); }

std::uint16_t Dos::changeDirectory(std::string_view path, bool anyLength) {
    int drive = 0;
    std::vector<std::string> parts, dosParts;
    if (paths_->parse(path, drive, parts)) return doserr::kPathNotFound;
    std::string hostDir;
    if (const auto e = paths_->directory(drive, parts, hostDir, &dosParts)) return e;
    if (!host::fs::dirStamp(hostDir)) return doserr::kPathNotFound;
    if (!anyLength && dos::Paths::join(dosParts).size() > kLongestDirectory) return doserr::kPathNotFound;
    paths_->cwd[static_cast<std::size_t>(drive)] = std::move(dosParts);
    return 0;
}

std::uint16_t Dos::makeDirectory(std::string_view path) {
    dos::Entry e;
    if (const auto err = paths_->resolve(path, e)) return err;
    if (e.exists) return doserr::kAccessDenied;
    if (dos::hasWildcards(e.hostName) || !dos::isCreatableName(e.hostName)) return doserr::kPathNotFound;
    int err = 0;
    if (!host::fs::makeDirectory(e.hostPath, &err)) return doserr::fromErrno(err, doserr::kPathNotFound);
    names_->touched(e.hostDir, e.hostName);
    return 0;
}

std::uint16_t Dos::removeDirectory(std::string_view path) {
    dos::Entry e;
    if (const auto err = paths_->resolve(path, e)) return err;
    if (!e.exists || e.type != host::fs::FileType::Directory) return doserr::kPathNotFound;
    if (e.isRoot()) return doserr::kAccessDenied;
    if (paths_->cwd[static_cast<std::size_t>(e.drive)] == e.dosParts) return doserr::kCurrentDirectory;
    int err = 0;
    if (!host::fs::removeDirectory(e.hostPath, &err)) return doserr::fromErrno(err, doserr::kPathNotFound);
    names_->touched(e.hostDir, e.hostName);
    return 0;
}

std::uint16_t Dos::findFirst(std::string_view mask, std::uint16_t attributes) {
    return searches_->findFirst(dta_.linear(), mask, attributes);
}

std::uint16_t Dos::findNext() { return searches_->findNext(dta_.linear()); }

void Dos::letGoOfLargeDirectories() {
    searches_->letGoOfLarge();
    names_->letGoOfLarge();
}

std::uint16_t Dos::findNames(std::string_view mask, std::uint16_t attributes,
                            const std::function<void(std::string_view name, std::uint8_t attribute)>& each) {
    return searches_->names(mask, attributes, each);
}

Dos::TimeOfDay Dos::timeOfDay() const {
    const auto t = host::civil(m_.clock().now());
    return {t.hour, t.minute, t.second, t.micros / 10000};
}

Dos::Date Dos::date() const {
    const auto t = host::civil(m_.clock().now());
    return {t.year, t.month, t.day, t.weekday};
}

} // namespace qx
