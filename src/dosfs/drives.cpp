// Drives, current directories, free space, version and the program's own path.
#include <algorithm>

#include "dosfs/dos_access.h"
#include "dosfs/drives.h"

namespace qx {

namespace {

using dosfs::currentDos;

constexpr int kLargest = 0x7FFFFFFF;

// The DOS drive number of a drive letter taken as DOS takes it: bit 5 cleared (lower case
// made upper case), minus 64. Anything outside 0-26 is an invalid drive.
int driveNumber(char c) { return ((static_cast<unsigned char>(c) & 0xDF) - 64) & 0xFF; }

std::string_view skipBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return s;
}

} // namespace

long long dosfs::totalFreeBytes(const Dos::FreeSpace& space) {
    return static_cast<long long>(std::uint64_t(space.sectorsPerCluster) * space.bytesPerSector *
                                  space.availableClusters);
}

int dosfs::freeBytes(const Dos::FreeSpace& space) {
    return static_cast<int>(std::min<long long>(totalFreeBytes(space), kLargest));
}

std::string CURDRIVE() {
    Dos* d = currentDos();
    if (!d) return {};
    return std::string(1, static_cast<char>('A' + d->currentDrive())) + ":";
}

void SETDRIVE(std::string_view drive) {
    Dos* d = currentDos();
    drive = skipBlanks(drive);
    if (!d || drive.empty()) return;
    const char letter = static_cast<char>(static_cast<unsigned char>(drive.front()) & 0xDF);
    if (letter >= 'A' && letter <= 'Z') d->selectDrive(letter - 'A');
}

namespace {

// Selects each drive in turn and keeps those that DOS then reports as current.
std::string driveLetters() {
    Dos* d = currentDos();
    if (!d) return {};
    const int remembered = d->currentDrive();
    std::string letters;
    for (int n = 0; n < 26; ++n) {
        d->selectDrive(n);
        if (d->currentDrive() == n) letters.push_back(static_cast<char>('A' + n));
    }
    d->selectDrive(remembered);
    return letters;
}

} // namespace

int DRIVES() { return static_cast<int>(driveLetters().size()); }
std::string DRIVESTR() { return driveLetters(); }

bool ISFLOPPY() { return ISFLOPPY(std::string_view{}); }

bool ISFLOPPY(std::string_view drive) {
    Dos* d = currentDos();
    if (!d) return false;
    const auto info = d->allocationInfo(drive.empty() ? 0 : driveNumber(drive.front()));
    return info && info->media != 0xF8;
}

int DISKSPACE() { return DISKSPACE(0); }

int DISKSPACE(std::string_view drive) { return DISKSPACE(drive.empty() ? 0 : driveNumber(drive.front())); }

int DISKSPACE(int driveNumber) {
    Dos* d = currentDos();
    if (!d || driveNumber < 0) return -1;
    const auto space = d->freeSpace(driveNumber);
    return space ? dosfs::freeBytes(*space) : -1;
}

long long DISKBYTES(int driveNumber) {
    Dos* d = currentDos();
    if (!d || driveNumber < 0) return -1;
    const auto space = d->freeSpace(driveNumber);
    return space ? dosfs::totalFreeBytes(*space) : -1;
}

double DOSVERS() {
    Dos* d = currentDos();
    if (!d) return 0;
    // Read once per run and kept beside the module's records.
    const std::uint32_t kept = d->reserveProgramData("dosfs.version", 2).linear();
    Machine& m = d->machine();
    if (m.rw(kept) == 0) m.ww(kept, d->version());
    const std::uint16_t v = m.rw(kept);
    return (v & 0xFF) + (v >> 8) * 0.01;
}

std::string CURDIR() { return CURDIR(std::string_view{}); }

std::string CURDIR(std::string_view drive) {
    Dos* d = currentDos();
    if (!d) return {};
    drive = skipBlanks(drive);
    const int number = drive.empty() ? 0 : driveNumber(drive.front());
    const int letterIndex = number == 0 ? d->currentDrive() : number - 1;
    std::string path;
    if (number > 26 || d->currentDirectory(number, path) != 0) return {};
    return std::string(1, static_cast<char>('A' + letterIndex)) + ":\\" + path;
}

bool CHDIR(std::string_view path) {
    Dos* d = currentDos();
    if (!d) return false;
    path = skipBlanks(path);
    path = path.substr(0, path.find(' '));
    if (path.empty()) return false;
    return d->changeDirectory(path, true) == 0;
}

std::string PROGRAM() {
    Dos* d = currentDos();
    if (!d) return "C";
    Machine& m = d->machine();
    // The environment's strings end with an empty one; a count word and the path follow.
    std::uint32_t a = linear(d->environmentSegment(), 0);
    const std::uint32_t end = a + 0x8000;
    while (a < end && !(m.rb(a) == 0 && (a == linear(d->environmentSegment(), 0) || m.rb(a - 1) == 0))) ++a;
    if (a >= end) return "C";
    ++a;
    if (m.rw(a) == 0) return "C"; // no path behind the strings, as under DOS 2
    a += 2;
    std::string path;
    while (a < end && m.rb(a) != 0) path.push_back(static_cast<char>(m.rb(a++)));
    return path.empty() ? "C" : path;
}

void SETLOGICAL(std::string_view drive) {
    Dos* d = currentDos();
    if (!d || drive.empty() || DOSVERS() < 3) return;
    d->setLogicalDrive(driveNumber(drive.front()));
}

} // namespace qx
