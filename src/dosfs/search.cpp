// Directory search with the module's search and scratch records.
#include <array>
#include <cstdio>
#include <cstring>

#include "dosfs/dos_access.h"
#include "dosfs/drives.h"

namespace qx {

namespace {

using dosfs::currentDos;
using dosfs::TransferArea;

constexpr std::uint16_t kNoMoreFiles = 18;
constexpr std::uint32_t kAttribute = 21, kTime = 22, kDate = 24, kSize = 26, kName = 30, kSearchAttribute = 43;

// The search attribute's filter: with an attribute, a bit in common; without, plain files
// only (no directory, volume, system, hidden or read-only bit); kPlainOrReadOnly, plain and
// read-only files.
bool accepted(std::uint8_t entry, int search) {
    if (search == kPlainOrReadOnly) return (entry & 0x1E) == 0;
    if (search != 0) return (entry & (search & 0xFF)) != 0;
    return (entry & 0x1F) == 0;
}

// What DOS is asked for: its own byte of the attribute.
std::uint16_t dosAttribute(int search) { return static_cast<std::uint16_t>(search & 0xFF); }

// Bytes of the machine's memory, in one copy where they do not wrap around its end.
void copyOut(Machine& m, std::uint32_t at, void* to, std::uint32_t n) {
    if (at + n <= Machine::kMemorySize) {
        std::memcpy(to, m.ptr(at), n);
        return;
    }
    for (std::uint32_t i = 0; i < n; ++i) static_cast<std::uint8_t*>(to)[i] = m.rb(at + i);
}

void copyIn(Machine& m, std::uint32_t at, const void* from, std::uint32_t n) {
    if (at + n <= Machine::kMemorySize) {
        std::memcpy(m.ptr(at), from, n);
        return;
    }
    for (std::uint32_t i = 0; i < n; ++i) m.wb(at + i, static_cast<const std::uint8_t*>(from)[i]);
}

std::string nameIn(Machine& m, std::uint32_t record) {
    std::array<char, 13> name{};
    copyOut(m, record + kName, name.data(), name.size());
    return std::string(name.data(), ::strnlen(name.data(), name.size()));
}

// Skips entries the filter rejects; the name of the first accepted one, or empty. When none
// is accepted the entry fields are put back, so the readers still describe the entry that
// was returned last.
std::string firstAccepted(Dos& d, std::uint32_t record, const std::array<std::uint8_t, 22>& before,
                          std::uint16_t error, int search) {
    Machine& m = d.machine();
    while (error == 0) {
        if (accepted(m.rb(record + kAttribute), search)) return nameIn(m, record);
        error = d.findNext();
    }
    copyIn(m, record + kAttribute, before.data(), before.size());
    return {};
}

std::array<std::uint8_t, 22> entryFields(Machine& m, std::uint32_t record) {
    std::array<std::uint8_t, 22> fields{};
    copyOut(m, record + kAttribute, fields.data(), fields.size());
    return fields;
}

} // namespace

std::string FINDFIRST(std::string_view mask, int attribute) {
    Dos* d = currentDos();
    if (!d) return {};
    const std::uint32_t record = dosfs::searchRecord(*d);
    d->machine().ww(record + kSearchAttribute, static_cast<std::uint16_t>(attribute));
    const auto before = entryFields(d->machine(), record);
    TransferArea area(*d, record);
    return firstAccepted(*d, record, before, d->findFirst(mask, dosAttribute(attribute)), attribute);
}

std::string FINDNEXT() {
    Dos* d = currentDos();
    if (!d) return {};
    const std::uint32_t record = dosfs::searchRecord(*d);
    const int attribute = d->machine().rw(record + kSearchAttribute);
    const auto before = entryFields(d->machine(), record);
    TransferArea area(*d, record);
    return firstAccepted(*d, record, before, d->findNext(), attribute);
}

int FINDSIZE() {
    Dos* d = currentDos();
    return d ? static_cast<int>(d->machine().rd(dosfs::searchRecord(*d) + kSize)) : 0;
}

std::string FINDDATE() {
    Dos* d = currentDos();
    const std::uint16_t date = d ? d->machine().rw(dosfs::searchRecord(*d) + kDate) : 0;
    int year = (date >> 9) + 80;
    if (year >= 100) year -= 100;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%02d", (date >> 5) & 0x0F, date & 0x1F, year);
    return buf;
}

std::string FINDTIME() {
    Dos* d = currentDos();
    const std::uint16_t time = d ? d->machine().rw(dosfs::searchRecord(*d) + kTime) : 0;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", time >> 11, (time >> 5) & 0x3F, (time & 0x1F) * 2);
    return buf;
}

int FINDATTR() {
    Dos* d = currentDos();
    return d ? d->machine().rb(dosfs::searchRecord(*d) + kAttribute) : 0;
}

int FILECOUNT(std::string_view mask, int attribute) {
    Dos* d = currentDos();
    if (!d) return -1;
    const std::uint32_t record = dosfs::scratchRecord(*d);
    TransferArea area(*d, record);
    Machine& m = d->machine();
    int count = 0;
    std::uint16_t error = d->findFirst(mask, dosAttribute(attribute));
    while (error == 0) {
        if (accepted(m.rb(record + kAttribute), attribute)) ++count;
        error = d->findNext();
    }
    return error == kNoMoreFiles ? count : -1;
}

std::optional<std::vector<std::string>> FINDNAMES(std::string_view mask, int attribute) {
    Dos* d = currentDos();
    if (!d) return std::nullopt;
    std::vector<std::string> out;
    // The plain search, or one that asks for read-only files, filters on the read-only bit:
    // each entry is looked at.
    if (attribute == 0 || (attribute != kPlainOrReadOnly && (attribute & 0x01) != 0)) {
        const std::uint32_t record = dosfs::scratchRecord(*d);
        TransferArea area(*d, record);
        Machine& m = d->machine();
        std::uint16_t error = d->findFirst(mask, dosAttribute(attribute));
        for (; error == 0; error = d->findNext())
            if (accepted(m.rb(record + kAttribute), attribute)) out.push_back(nameIn(m, record));
        if (error != kNoMoreFiles) return std::nullopt;
        return out;
    }
    const std::uint16_t error = d->findNames(mask, dosAttribute(attribute), [&](std::string_view name, std::uint8_t a) {
        if (accepted(a, attribute)) out.emplace_back(name);
    });
    if (error != 0 && error != kNoMoreFiles) return std::nullopt;
    return out;
}

void RELEASEDIRS() {
    if (Dos* d = currentDos()) d->letGoOfLargeDirectories();
}

bool ISFILE(std::string_view name) {
    Dos* d = currentDos();
    if (!d) return false;
    TransferArea area(*d, dosfs::scratchRecord(*d));
    return d->findFirst(name, 0) == 0;
}

int FILESIZE(std::string_view name) {
    Dos* d = currentDos();
    if (!d) return -1;
    const DosResult opened = d->open(name, 0);
    if (!opened.ok()) return -1;
    const int handle = static_cast<int>(opened.value);
    const DosResult end = d->seek(handle, 0, 2);
    d->seek(handle, 0, 0);
    d->close(handle);
    return end.ok() ? static_cast<int>(end.value) : -1;
}

} // namespace qx
