// Find first and find next over host directories.
#include "platform/dos/searches.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/dos/dos_errors.h"
#include "platform/dos/dos_names.h"
#include "platform/machine.h"

namespace qx::dos {

namespace {

constexpr std::uint8_t kReadOnly = 0x01, kHidden = 0x02, kSystem = 0x04, kVolume = 0x08, kDirectory = 0x10,
                       kArchive = 0x20;
constexpr std::size_t kMostSearches = 16;
constexpr std::size_t kLargeSearch = 10'000; // entries of a search that count as many
constexpr std::uint32_t kLargest = 0x7FFFFFFF;

// DOS delivers an entry when every one of its hidden, system and directory bits was asked for.
bool delivered(std::uint8_t attribute, std::uint16_t asked) {
    return (attribute & (kHidden | kSystem | kDirectory) & ~asked) == 0;
}

} // namespace

std::uint8_t attributesOf(std::string_view hostName, const host::fs::FileInfo& info) {
    std::uint8_t a = 0;
    if (!info.ownerWritable) a |= kReadOnly;
    if (!hostName.empty() && hostName.front() == '.') a |= kHidden;
    switch (info.type) {
    case host::fs::FileType::Regular: a |= kArchive; break;
    case host::fs::FileType::Directory: a |= kDirectory; break;
    default: a |= kSystem; break;
    }
    return a;
}

namespace {

host::fs::LocalTime clamped(const host::fs::LocalTime& t) {
    if (t.year < 1980) return {1980, 1, 1, 0, 0, 0};
    if (t.year > 2099) return {2099, 12, 31, 23, 59, 58};
    return t;
}

} // namespace

std::uint16_t packedTime(const host::fs::LocalTime& lt) {
    const auto t = clamped(lt);
    return static_cast<std::uint16_t>((t.hour << 11) | (t.minute << 5) | (t.second / 2));
}

std::uint16_t packedDate(const host::fs::LocalTime& lt) {
    const auto t = clamped(lt);
    return static_cast<std::uint16_t>(((t.year - 1980) << 9) | (t.month << 5) | t.day);
}

Searches::Searches(Machine& m, Paths& paths, NameCache& names) : m_(m), paths_(paths), names_(names) {}

void Searches::writeRecord(std::uint32_t dta, const Search& s, const Found& f, int drive, const FcbName& fcb,
                           std::uint8_t attributes) {
    std::array<std::uint8_t, kFindRecordSize> buffer;
    // Straight into memory unless the record wraps around its end.
    const bool direct = dta + kFindRecordSize <= Machine::kMemorySize;
    std::uint8_t* r = direct ? m_.ptr(dta) : buffer.data();
    auto put16 = [r](std::uint32_t at, std::uint16_t v) { r[at] = v & 0xFF, r[at + 1] = v >> 8; };
    auto put32 = [&](std::uint32_t at, std::uint32_t v) { put16(at, v & 0xFFFF), put16(at + 2, v >> 16); };
    r[0] = static_cast<std::uint8_t>(drive + 1);
    std::memcpy(r + 1, fcb.data(), fcb.size());
    r[12] = attributes;
    put16(13, static_cast<std::uint16_t>(s.next));
    put32(15, s.serial);
    r[19] = r[20] = 0;
    r[kFindAttribute] = f.attribute;
    put16(kFindTime, f.time);
    put16(kFindDate, f.date);
    put32(kFindSize, f.size);
    std::memcpy(r + kFindName, f.name.data(), f.name.size());
    if (!direct)
        for (std::uint32_t i = 0; i < kFindRecordSize; ++i) m_.wb(dta + i, buffer[i]);
}

std::uint16_t Searches::deliver(std::uint32_t dta, Search& s) {
    const std::size_t dots = s.dots.size();
    if (s.next >= dots + s.found->size()) return doserr::kNoMoreFiles;
    const Found& f = s.next < dots ? s.dots[s.next] : (*s.found)[s.next - dots];
    ++s.next;
    writeRecord(dta, s, f, s.drive, s.pattern, s.attributes);
    return 0;
}

Searches::RecordName Searches::recordName(std::string_view name) {
    RecordName out{};
    std::memcpy(out.data(), name.data(), std::min(name.size(), out.size() - 1));
    return out;
}

Searches::RecordName Searches::recordName(const FcbName& fcb) {
    RecordName out{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < 8 && fcb[i] != ' '; ++i) out[n++] = fcb[i];
    if (fcb[8] != ' ') {
        out[n++] = '.';
        for (std::size_t i = 8; i < 11 && fcb[i] != ' '; ++i) out[n++] = fcb[i];
    }
    return out;
}

std::optional<Searches::Found> Searches::foundOf(const FcbName& fcb, std::string_view hostName,
                                                 const host::fs::FileInfo& info, std::uint16_t attributes) {
    const std::uint8_t a = attributesOf(hostName, info);
    if (!delivered(a, attributes)) return std::nullopt;
    const std::uint32_t size = info.type == host::fs::FileType::Regular
                                   ? static_cast<std::uint32_t>(std::min<std::uint64_t>(info.size, kLargest))
                                   : 0;
    return Found{recordName(fcb), a, packedTime(info.modified), packedDate(info.modified), size};
}

Searches::FoundList Searches::collectOne(const std::string& hostDir, const FcbName& fcb, std::string_view name,
                                        std::uint16_t attributes) {
    auto found = std::make_shared<std::vector<Found>>();
    if ((attributes & 0xFF) == kVolume) return found;
    const NameCache::Found entry = names_.find(hostDir, name);
    if (entry.kind == NameCache::Found::Kind::NoDirectory) return nullptr;
    // Found by its DOS name, or there is no entry of that DOS name.
    if (entry.kind != NameCache::Found::Kind::Entry || entry.dosName != name) return found;
    if (const auto info = host::fs::stat(host::fs::join(hostDir, entry.hostName)))
        if (const auto f = foundOf(fcb, entry.hostName, *info, attributes)) found->push_back(*f);
    return found;
}

std::vector<Searches::Found> Searches::collectDots(const std::string& hostDir, const std::string& parentDir,
                                                  const FcbName& pattern, std::uint16_t attributes) {
    std::vector<Found> dots;
    if ((attributes & 0xFF) == kVolume || !delivered(kDirectory, attributes)) return dots;
    // "." and ".." lead a sub-directory, as DOS keeps them.
    for (const auto& [name, dir] : {std::pair<const char*, const std::string*>{".", &hostDir}, {"..", &parentDir}}) {
        if (!fcbMatches(pattern, toFcb(name))) continue;
        const auto info = host::fs::stat(*dir);
        if (!info) continue;
        const std::uint8_t a = static_cast<std::uint8_t>(kDirectory | (info->ownerWritable ? 0 : kReadOnly));
        dots.push_back({recordName(name), a, packedTime(info->modified), packedDate(info->modified), 0});
    }
    return dots;
}

Searches::FoundList Searches::collect(const std::shared_ptr<const DirListing>& shared, const FcbName& pattern,
                                     std::uint16_t attributes) {
    // A volume label alone is asked for: this system's drives have none.
    if ((attributes & 0xFF) == kVolume) return std::make_shared<std::vector<Found>>();
    const DirListing& listing = *shared;
    if (collected_ && collected_->listing == shared && collected_->pattern == pattern &&
        collected_->attributes == attributes && names_.stillCurrent(listing, collected_->generation))
        return collected_->found;
    collected_.reset();

    const bool everyName = std::all_of(pattern.begin(), pattern.end(), [](char c) { return c == '?'; });
    std::vector<std::uint32_t> matching;
    matching.reserve(listing.entries.size());
    for (const std::uint32_t i : listing.nameOrder()) {
        if (!everyName && !fcbMatches(pattern, listing.fcbNames[i])) continue;
        const auto& e = listing.entries[i];
        // Entries the search would not deliver whatever they hold need no closer look: hidden
        // ones, and directories and other non-files (as the directory itself tells) when they
        // were not asked for.
        if (e.name.front() == '.' && !(attributes & kHidden)) continue;
        if (e.type == host::fs::FileType::Directory && !(attributes & kDirectory)) continue;
        if (e.type == host::fs::FileType::Other && !(attributes & kSystem)) continue;
        matching.push_back(i);
    }
    const auto look = names_.info(listing, matching);
    auto found = std::make_shared<std::vector<Found>>();
    found->reserve(matching.size());
    for (const std::uint32_t i : matching) {
        const auto& entry = (*look.table)[i];
        if (!entry) continue; // gone since the directory was read
        if (const auto f = foundOf(listing.fcbNames[i], listing.entries[i].name, *entry, attributes)) found->push_back(*f);
    }
    if (look.allKept) collected_ = Collected{shared, pattern, attributes, look.generation, found};
    return found;
}

std::uint16_t Searches::place(std::string_view mask, Place& p) {
    std::vector<std::string> parts;
    if (const auto e = paths_.parse(mask, p.drive, parts)) return e == doserr::kInvalidDrive ? doserr::kPathNotFound : e;
    if (parts.empty()) return doserr::kNoMoreFiles; // a directory without a name to look for
    p.pattern = upper(parts.back());
    parts.pop_back();
    if (const auto e = paths_.directory(p.drive, parts, p.hostDir, nullptr)) return e;
    p.subdirectory = !parts.empty();
    if (p.subdirectory) {
        const std::vector<std::string> up(parts.begin(), parts.end() - 1);
        paths_.directory(p.drive, up, p.parentDir, nullptr);
    }
    return 0;
}

std::optional<Searches::Search> Searches::search(const Place& p, std::uint16_t attributes) {
    Search s;
    s.drive = p.drive;
    s.attributes = static_cast<std::uint8_t>(attributes);
    // A name without wildcards is looked up alone, as a path is, without reading the whole
    // directory: a command processor in a large directory is found at once.
    if (const auto exact = p.pattern.front() == '.' ? std::nullopt : exactFcb(p.pattern)) {
        s.pattern = *exact;
        s.found = collectOne(p.hostDir, *exact, p.pattern, attributes);
        if (!s.found) return std::nullopt;
        return s;
    }
    NameCache::Wanted wanted;
    wanted.pattern = toFcb(p.pattern);
    wanted.hidden = (attributes & kHidden) != 0;
    wanted.directories = (attributes & kDirectory) != 0;
    wanted.system = (attributes & kSystem) != 0;
    const auto listing = names_.listing(p.hostDir, nullptr, &wanted);
    if (!listing) return std::nullopt;
    s.pattern = wanted.pattern;
    if (p.subdirectory) s.dots = collectDots(p.hostDir, p.parentDir, s.pattern, attributes);
    s.found = collect(listing, s.pattern, attributes);
    return s;
}

std::uint16_t Searches::names(std::string_view mask, std::uint16_t attributes, const Listed& each) {
    Place p;
    if (const auto e = place(mask, p)) return e;
    bool any = false;
    const auto listed = [&](const RecordName& name, std::uint8_t attribute) {
        each(std::string_view(name.data(), ::strnlen(name.data(), name.size())), static_cast<std::uint8_t>(attribute & ~kReadOnly));
        any = true;
    };
    const FcbName pattern = toFcb(p.pattern);
    const bool everyName = std::all_of(pattern.begin(), pattern.end(), [](char c) { return c == '?'; });
    if (!everyName || (attributes & 0xFF) == kVolume) {
        // A narrower search is taken as the search itself gives it.
        const auto s = search(p, attributes);
        if (!s) return doserr::kPathNotFound;
        for (const auto* part : {&s->dots, s->found.get()})
            for (const Found& f : *part) listed(f.name, f.attribute);
        return any ? 0 : doserr::kNoMoreFiles;
    }
    const auto listing = names_.listing(p.hostDir);
    if (!listing) return doserr::kPathNotFound;
    if (p.subdirectory)
        for (const Found& f : collectDots(p.hostDir, p.parentDir, pattern, attributes)) listed(f.name, f.attribute);
    for (const std::uint32_t i : listing->nameOrder()) {
        const auto& e = listing->entries[i];
        std::uint8_t a = e.name.front() == '.' ? kHidden : 0;
        switch (e.type) {
        case host::fs::FileType::Regular: a |= kArchive; break;
        case host::fs::FileType::Directory: a |= kDirectory; break;
        case host::fs::FileType::Other: a |= kSystem; break;
        case host::fs::FileType::Unknown: {
            // A symbolic link: what it leads to decides, as for the search.
            const auto info = host::fs::stat(host::fs::join(p.hostDir, std::string(e.name)));
            if (!info) continue;
            a = attributesOf(e.name, *info);
            break;
        }
        }
        if (delivered(a, attributes)) listed(recordName(listing->fcbNames[i]), a);
    }
    return any ? 0 : doserr::kNoMoreFiles;
}

std::uint16_t Searches::findFirst(std::uint32_t dta, std::string_view mask, std::uint16_t attributes) {
    Place p;
    if (const auto e = place(mask, p)) return e;
    auto s = search(p, attributes);
    if (!s) return doserr::kPathNotFound;
    s->serial = ++serial_;
    order_.remove(dta);
    order_.push_back(dta);
    Search& stored = searches_[dta] = std::move(*s);
    while (searches_.size() > kMostSearches) {
        searches_.erase(order_.front());
        order_.pop_front();
    }
    return deliver(dta, stored);
}

void Searches::letGoOfLarge() {
    collected_.reset();
    for (auto it = searches_.begin(); it != searches_.end();) {
        if (it->second.found && it->second.found->size() >= kLargeSearch) {
            order_.remove(it->first);
            it = searches_.erase(it);
        } else {
            ++it;
        }
    }
}

std::uint16_t Searches::findNext(std::uint32_t dta) {
    const auto it = searches_.find(dta);
    if (it == searches_.end() || m_.rd(dta + 15) != it->second.serial) return doserr::kNoMoreFiles;
    return deliver(dta, it->second);
}

} // namespace qx::dos
