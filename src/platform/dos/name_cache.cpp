// Reading directories, naming their entries for DOS, and keeping what was read of them.
#include "platform/dos/name_cache.h"
#include "platform/dos/radix_sort.h"

#include <algorithm>

#include "platform/dos/dir_naming.h"
#include "platform/dos/dos_names.h"
#include "platform/user_text.h"
#include "platform/dos/name_probe.h"
#include "platform/host/free_memory.h"

namespace qx::dos {

namespace {

using host::fs::FileType;

// A reading taken this soon after the directory's last change may have missed a change in
// the same timestamp tick; unless the directory was watched while it was read, such a reading
// is trusted only until the next use.
constexpr std::int64_t kRacyNs = 1'000'000'000;
// A directory with this many entries or more is large: what its reading used goes back.
constexpr std::size_t kLargeDirectory = 10'000;

// Folds ASCII capitals and nothing else, so bytes of accented or multi-byte characters are
// compared as they stand.
char lowerChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerChar(a[i]) != lowerChar(b[i])) return false;
    return true;
}

bool matchesAll(const FcbName& pattern) {
    return std::all_of(pattern.begin(), pattern.end(), [](char c) { return c == '?'; });
}

// Whether a search could deliver this entry, going by its name and type alone.
bool wantedEntry(const NameCache::Wanted& w, std::string_view name, FileType type) {
    // front() needs a name of at least one character.
    if (name.front() == '.' && !w.hidden) return false;
    if (type == FileType::Directory && !w.directories) return false;
    if (type == FileType::Other && !w.system) return false;
    // A type of Unknown gets this far too, since nothing yet rules the entry out.
    return true;
}

} // namespace

// Completes the DOS name index on first use, so a listing that is merely enumerated does not pay
// for it. A name that has no 11-character form gives npos without a look-up.
std::size_t DirListing::findDos(std::string_view dosName) const {
    if (!byDosComplete) {
        for (std::uint32_t i = 0; i < fcbNames.size(); ++i) byDos.insert(fcbNames[i], i);
        byDosComplete = true;
    }
    const auto fcb = exactFcb(dosName);
    const auto i = fcb ? byDos.find(*fcb) : FcbIndex::npos;
    return i == FcbIndex::npos ? npos : i;
}

// Builds a hash table over the host names on the first call and reuses it afterwards, so entries
// must not change once this has been called. The table holds hashes and indices, not names; that
// is why the entries are passed along with each insert and find.
std::size_t DirListing::findHostExactly(std::string_view hostName) const {
    const HostNameKeys names{&entries};
    if (!byHostMade_) {
        byHost_.reserve(entries.size());
        for (std::uint32_t k = 0; k < entries.size(); ++k) byHost_.insert(entries[k].name, k, names);
        byHostMade_ = true;
    }
    const auto i = byHost_.find(hostName, names);
    return i == NameIndex::npos ? npos : i;
}

const std::vector<std::uint32_t>& DirListing::nameOrder() const {
    if (nameOrderMade_) return nameOrder_;
    // The 11-character form as two numbers that sort as its bytes do.
    struct Key {
        std::uint64_t head;
        std::uint32_t tail, index;
    };
    std::vector<Key> keys(fcbNames.size());
    for (std::uint32_t i = 0; i < fcbNames.size(); ++i) {
        const FcbName& f = fcbNames[i];
        std::uint64_t head = 0;
        for (std::size_t k = 0; k < 8; ++k) head = head << 8 | static_cast<unsigned char>(f[k]);
        const std::uint32_t tail = std::uint32_t(static_cast<unsigned char>(f[8])) << 16 |
                                   std::uint32_t(static_cast<unsigned char>(f[9])) << 8 | static_cast<unsigned char>(f[10]);
        keys[i] = {head, tail, i};
    }
    if (keys.size() >= kRadixSortFrom) {
        // The tail's two digits, then the head's four.
        radixSort(keys, 6, [](const Key& k, int d) -> std::uint32_t {
            return d < 2 ? (k.tail >> (16 * d)) & 0xFFFF : (k.head >> (16 * (d - 2))) & 0xFFFF;
        });
    } else {
        std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
            return a.head != b.head ? a.head < b.head : a.tail < b.tail;
        });
    }
    nameOrder_.resize(keys.size());
    for (std::size_t k = 0; k < keys.size(); ++k) nameOrder_[k] = keys[k].index;
    nameOrderMade_ = true;
    return nameOrder_;
}

// An exact match wins even when other spellings exist. With entries "Foo" and "foo", asking for
// "foo" finds the second, while "FOO" matches both without regard to case and gives npos.
std::size_t DirListing::findHost(std::string_view hostName) const {
    if (const auto i = findHostExactly(hostName); i != npos) return i;
    std::size_t found = npos;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!sameIgnoringCase(entries[i].name, hostName)) continue;
        if (found != npos) return npos; // more than one: no guessing
        found = i;
    }
    return found;
}

NameCache::NameCache() = default;
NameCache::~NameCache() = default;

// Decides between the listing at hand and a new reading. Returns null when the directory cannot be
// stamped or read; the caller shares ownership of the result, so it outlives a later reading or
// the directory's removal from the cache.
std::shared_ptr<const DirListing> NameCache::listing(const std::string& hostDir, int* err, const Wanted* wanted) {
    // Must come first: pending watch events may clear dir.current, which is tested below.
    noteChanges();
    // Taken before the reading, and stored after it. A change made during the reading then gives a
    // different stamp at the next call and leads to another reading.
    const auto stamp = host::fs::dirStamp(hostDir, err);
    if (!stamp) return nullptr;
    Dir& dir = dirs_[hostDir];
    used(hostDir);
    const std::int64_t changed = std::max(stamp->mtimeNs, stamp->ctimeNs);
    // A last change at 4.5 s and a reading at 5.0 s are 0.5 s apart, too close to be sure without
    // a watch; a change at 3.9 s leaves 1.1 s and is enough.
    const bool sure = (dir.watchedWhileRead && dir.watch >= 0) || dir.listedAtNs - changed > kRacyNs;
    const bool trusted = dir.current && dir.listing && dir.stamp == *stamp && sure;
    // Info marked ForNow served the search before this one; a new reading sets the flag again.
    dir.readFresh = false;
    // Without a reading there is nothing to start the watch beside, so it starts here. When a
    // reading follows, reread() starts it.
    if (trusted && wanted) startWatch(hostDir, dir);
    // A directory changed a moment ago would be read again at each use until a watch can
    // vouch for a reading: the watch starts first.
    if (!trusted && !wanted && host::fs::fileClockNowNs() - changed <= kRacyNs) startWatch(hostDir, dir);
    auto result = trusted ? dir.listing : reread(hostDir, dir, err, wanted);
    if (result) dir.stamp = *stamp;
    // used() has put this directory at the front of recent_ and the oldest go from the back, so
    // dir is not the one dropped.
    if (dirs_.size() > kMostDirs) forgetOldest();
    return result;
}

std::shared_ptr<const DirListing> NameCache::reread(const std::string& hostDir, Dir& dir, int* err,
                                                    const Wanted* wanted) {
    ++readings_;
    dir.listedAtNs = host::fs::fileClockNowNs();
    dir.watchedWhileRead = dir.watch >= 0;
    const DirListing* before = dir.listing.get();
    auto out = std::make_shared<DirListing>();
    out->hostDir = hostDir;
    DirNaming naming(*out, before, dir.namesBefore.empty() ? nullptr : &dir.namesBefore);
    const bool allNames = wanted && matchesAll(wanted->pattern);
    // Where an entry's info was kept from the reading before (npos if not).
    std::vector<std::size_t> carried;
    const auto onEntry = [&](std::size_t, std::string_view name, FileType type) {
        const auto seen = naming.add(name);
        const bool kept = seen.before != DirListing::npos && seen.before < dir.known.size() &&
                          dir.known[seen.before] == Known::Kept;
        carried.push_back(kept ? seen.before : DirListing::npos);
        if (!wanted || kept || !wantedEntry(*wanted, name, type)) return false;
        // A name without its DOS name yet gets an alias, which may match any pattern.
        return allNames || !seen.fcb || fcbMatches(wanted->pattern, *seen.fcb);
    };
    // A directory a search reads is watched from now on; starting a watch on a large one takes
    // a while, so it starts beside the reading, and the info taken waits for it.
    std::function<void()> watchFirst;
    if (wanted && dir.watch < 0 && !dir.watchTried) {
        dir.watchTried = true;
        watchFirst = [this, &hostDir, &dir] { dir.watch = watch_.watch(hostDir); };
    }
    // Aliases are given while the last stat calls are still under way.
    const auto named = [&naming](const std::vector<host::fs::DirEntry>& entries) { naming.finish(entries); };
    auto contents = host::fs::readDirectory(hostDir, onEntry, err, watchFirst, named);
    if (!contents) {
        dir.current = false;
        if (dir.watch < 0) dir.watchTried = false; // perhaps readable later
        return nullptr;
    }
    out->entries = std::move(contents->entries);

    // What was taken while reading, what was kept from before: only what the watch can vouch
    // for stays beyond this search.
    const std::size_t n = out->entries.size();
    InfoTable info = std::move(contents->info);
    std::vector<Known> known(n, Known::No);
    for (std::size_t i = 0; i < n; ++i) {
        if (contents->asked[i]) {
            known[i] = keepable(dir, out->entries[i].type, info[i]) ? Known::Kept : Known::ForNow;
        } else if (carried[i] != DirListing::npos) {
            if (info.empty()) info.resize(n);
            info[i] = std::move(ownInfo(dir)[carried[i]]);
            known[i] = Known::Kept;
        }
    }
    ++generation_;
    dir.listing = std::move(out);
    dir.namesBefore = {};
    dir.partial = false;
    dir.info = std::make_shared<InfoTable>(std::move(info));
    dir.known = std::move(known);
    dir.current = true;
    dir.readFresh = true;
    // What the reading of a large directory took on the way (its blocks, the naming's tables)
    // goes back to the system.
    if (n >= kLargeDirectory) host::giveBackFreeMemory();
    return dir.listing;
}

// Tries once and remembers it, so a directory that cannot be watched does not cost an attempt at
// each use. A failed reading or the loss of the watch allows another try.
void NameCache::startWatch(const std::string& hostDir, Dir& dir) {
    if (dir.watch >= 0 || dir.watchTried) return;
    dir.watchTried = true;
    dir.watch = watch_.watch(hostDir);
}

// A file with two links could be written under its other name in a directory this watch does not
// cover, so links must be exactly 1.
bool NameCache::keepable(const Dir& dir, FileType listed, const std::optional<host::fs::FileInfo>& info) const {
    // Only a file with no other link, named here itself and not through a symbolic link,
    // changes only in ways the watch on this directory is told of.
    return dir.watch >= 0 && listed == FileType::Regular && info && info->type == FileType::Regular &&
           info->links == 1;
}

// Takes the info of the entries asked for that is not already current, in one statEntries call,
// and stores it when the listing is still the cache's own.
NameCache::InfoLook NameCache::info(const DirListing& listing, const std::vector<std::uint32_t>& indices) {
    noteChanges();
    const auto it = dirs_.find(listing.hostDir);
    // Compared by address: a caller may hold an older listing of the same directory, whose indices
    // do not fit the present tables.
    const bool own = it != dirs_.end() && it->second.listing.get() == &listing;
    std::vector<std::uint32_t> missing;
    if (own) {
        const Dir& dir = it->second;
        for (std::uint32_t i : indices) {
            const Known k = dir.known[i];
            // ForNow info counts just once, right after the reading that took it.
            if (k == Known::Kept || (k == Known::ForNow && dir.readFresh)) continue;
            missing.push_back(i);
        }
    } else {
        missing = indices;
    }
    std::vector<std::string_view> names;
    names.reserve(missing.size());
    for (std::uint32_t i : missing) names.push_back(listing.entries[i].name);
    auto taken = host::fs::statEntries(listing.hostDir, names);
    if (!own) {
        // A listing the cache no longer owns gets a table of its own, and allKept is false because
        // no watch result is tied to it.
        auto table = std::make_shared<InfoTable>(listing.entries.size());
        for (std::size_t k = 0; k < missing.size(); ++k) (*table)[missing[k]] = std::move(taken[k]);
        return {std::move(table), false, generation_};
    }
    Dir& dir = it->second;
    // Raised before the result is returned, so the caller gets the new number while generations
    // given out earlier go stale.
    if (!missing.empty()) ++generation_;
    for (std::size_t k = 0; k < missing.size(); ++k) {
        const std::uint32_t i = missing[k];
        // Judged before the next line moves the info away.
        dir.known[i] = keepable(dir, listing.entries[i].type, taken[k]) ? Known::Kept : Known::ForNow;
        // The first write may copy the table if a caller still holds it; the following ones then
        // find it unshared and write in place.
        ownInfo(dir)[i] = std::move(taken[k]);
    }
    dir.readFresh = false; // what was taken for now serves this search only
    bool allKept = dir.watch >= 0;
    // One entry that is not Kept is enough to make the whole answer unfit for reuse through
    // stillCurrent().
    for (std::uint32_t i : indices) allKept = allKept && dir.known[i] == Known::Kept;
    return {dir.info, allKept, generation_};
}

NameCache::InfoTable& NameCache::ownInfo(Dir& dir) {
    if (dir.info.use_count() > 1) dir.info = std::make_shared<InfoTable>(*dir.info);
    // A directory read for its names alone has its table made when info is first taken.
    if (dir.listing && dir.info->size() < dir.listing->entries.size()) dir.info->resize(dir.listing->entries.size());
    return *dir.info;
}

// The generation is shared by all directories, so a change in another one also gives false. If
// info() returned 7 and a write elsewhere made it 8, the caller merely asks again; the error is
// always on the side of taking info anew.
bool NameCache::stillCurrent(const DirListing& listing, std::uint64_t generation) {
    noteChanges();
    const auto it = dirs_.find(listing.hostDir);
    return it != dirs_.end() && it->second.listing.get() == &listing && it->second.watch >= 0 &&
           generation == generation_;
}

// Removing before adding keeps each directory in the list once, as forgetOldest() needs: an old
// duplicate at the back would get a directory dropped that is in use.
void NameCache::used(const std::string& hostDir) {
    if (recent_.empty() || recent_.front() != hostDir) {
        recent_.remove(hostDir);
        recent_.push_front(hostDir);
    }
}

// Adds one name to the names given so far by building a new partial listing, since callers may
// still share the old one.
bool NameCache::pin(const std::string& hostDir, const std::string& hostName, const std::string& dosName) {
    Dir& dir = dirs_[hostDir];
    used(hostDir);
    const DirListing* before = dir.listing.get();
    if (before) {
        // A host name that already has a DOS name keeps it; this succeeds only if both agree.
        if (const auto i = before->findHostExactly(hostName); i != DirListing::npos) return before->dosName(i) == dosName;
        // The DOS name belongs to another host name already, and two entries must not share it.
        if (before->findDos(dosName) != DirListing::npos) return false;
    }
    std::vector<std::string_view> names;
    std::vector<FcbName> fcbs;
    if (before) {
        for (std::size_t i = 0; i < before->entries.size(); ++i) {
            names.push_back(before->entries[i].name);
            fcbs.push_back(before->fcbNames[i]);
        }
    }
    names.push_back(hostName);
    fcbs.push_back(toFcb(dosName));
    auto next = std::make_shared<DirListing>();
    next->hostDir = hostDir;
    std::vector<host::fs::DirEntry> entries;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // These views point into the old listing and into hostName, so dir.listing must not be
        // replaced until the new entries are built.
        entries.push_back({names[i], host::fs::FileType::Unknown});
        next->fcbNames.push_back(fcbs[i]);
        next->byDos.insert(fcbs[i], static_cast<std::uint32_t>(i));
    }
    next->entries = host::fs::DirEntries(std::move(entries));
    dir.partial = true;
    // A partial listing must not pass for the directory's contents: listing() will read the
    // directory, with these names as the ones given before.
    dir.current = false;
    // known and info are parallel to the entries, so both take the new size together with the
    // listing.
    dir.known.assign(names.size(), Known::No);
    dir.info = std::make_shared<InfoTable>(names.size());
    dir.listing = std::move(next);
    if (dirs_.size() > kMostDirs) forgetOldest();
    return true;
}

std::optional<NameCache::Found> NameCache::findWithoutListing(const std::string& hostDir, std::string_view part) {
    const auto it = dirs_.find(hostDir);
    if (it != dirs_.end() && !it->second.partial) return std::nullopt;
    const std::string dos = upper(part);
    if (it != dirs_.end()) {
        // Named so before: it keeps that name while it is there.
        const DirListing& pinned = *it->second.listing;
        if (const auto i = pinned.findDos(dos); i != DirListing::npos) {
            const std::string hostName(pinned.entries[i].name);
            if (const auto type = host::fs::entryType(host::fs::join(hostDir, hostName)))
                return Found{Found::Kind::Entry, hostName, dos, *type};
        }
    }
    // An alias kept only by its name's hash may be this one.
    if (it != dirs_.end() && it->second.namesBefore.hasAliases() && dos.find('~') != std::string::npos) return std::nullopt;
    const std::string host = usertext::cp437ToUtf8(part);
    if (plainName(host) != dos) return std::nullopt; // an alias, or a host name of another form
    const auto variants = findCaseVariants(hostDir, host);
    switch (variants.found) {
    case CaseVariants::Found::Unsure: return std::nullopt;
    case CaseVariants::Found::None:
        // An alias (it holds a "~") may be another entry's.
        if (dos.find('~') != std::string::npos) return std::nullopt;
        return Found{Found::Kind::None, {}, {}, host::fs::FileType::Unknown};
    case CaseVariants::Found::One:
        // The only spelling there is takes its own 8.3 form, as a reading would give it.
        if (!pin(hostDir, variants.hostName, dos)) return std::nullopt;
        return Found{Found::Kind::Entry, variants.hostName, dos, variants.type};
    }
    return std::nullopt;
}

std::optional<std::string> NameCache::nameWithoutListing(const std::string& hostDir, const std::string& hostName) {
    const auto it = dirs_.find(hostDir);
    if (it != dirs_.end() && !it->second.partial) return std::nullopt;
    if (it != dirs_.end()) {
        const DirListing& pinned = *it->second.listing;
        if (const auto i = pinned.findHostExactly(hostName);
            i != DirListing::npos && host::fs::entryType(host::fs::join(hostDir, hostName)))
            return pinned.dosName(i);
    }
    const auto plain = plainName(hostName);
    if (!plain) return std::nullopt;
    // Its 8.3 form may be an alias kept only by its name's hash.
    if (it != dirs_.end() && it->second.namesBefore.hasAliases() && plain->find('~') != std::string::npos) return std::nullopt;
    const auto variants = findCaseVariants(hostDir, hostName);
    if (variants.found == CaseVariants::Found::Unsure) return std::nullopt;
    if (variants.found == CaseVariants::Found::None || variants.hostName != hostName) return std::string();
    if (!pin(hostDir, hostName, *plain)) return std::nullopt;
    return *plain;
}

NameCache::Found NameCache::find(const std::string& hostDir, std::string_view part) {
    if (auto found = findWithoutListing(hostDir, part)) return *found;
    const auto l = listing(hostDir);
    if (!l) return {};
    std::size_t i = l->findDos(upper(part));
    if (i == DirListing::npos) i = l->findHost(usertext::cp437ToUtf8(part));
    if (i == DirListing::npos) return Found{Found::Kind::None, {}, {}, host::fs::FileType::Unknown};
    return Found{Found::Kind::Entry, std::string(l->entries[i].name), l->dosName(i), l->entries[i].type};
}

// Gives an empty string both for a missing entry and for a directory that cannot be read.
std::string NameCache::dosName(const std::string& hostDir, const std::string& hostName) {
    if (auto name = nameWithoutListing(hostDir, hostName)) return *name;
    const auto l = listing(hostDir);
    if (!l) return {};
    const std::size_t i = l->findHostExactly(hostName);
    return i == DirListing::npos ? std::string() : l->dosName(i);
}

// Clears current but keeps the listing, since the next reading takes the names from it. The named
// entry's info is dropped as well, or reread() would carry it over as Kept.
void NameCache::touched(const std::string& hostDir, std::string_view hostName) {
    const auto it = dirs_.find(hostDir);
    if (it == dirs_.end()) return;
    it->second.current = false;
    if (!hostName.empty()) forgetEntry(it->second, hostName);
}

// Leaves current alone, because writing to a file changes its info and not the directory's names.
void NameCache::written(const std::string& hostPath) {
    const auto slash = hostPath.rfind('/');
    if (slash == std::string::npos) return;
    // "/a/b.txt" splits into "/a" and "b.txt"; for "/b.txt" the slash is at 0 and the directory is
    // the root itself, not an empty string.
    const std::string dir = slash == 0 ? std::string("/") : hostPath.substr(0, slash);
    if (const auto it = dirs_.find(dir); it != dirs_.end()) forgetEntry(it->second, std::string_view(hostPath).substr(slash + 1));
}

void NameCache::letGoOfLarge() {
    for (auto& [path, dir] : dirs_) {
        if (!dir.listing || dir.partial || dir.listing->entries.size() < kLargeDirectory) continue;
        const DirListing& whole = *dir.listing;
        for (std::size_t i = 0; i < whole.entries.size(); ++i) {
            const std::string_view name = whole.entries[i].name;
            const auto plain = plainName(name);
            if (plain && toFcb(*plain) == whole.fcbNames[i])
                dir.namesBefore.keepPlain(name);
            else
                dir.namesBefore.keepAlias(name, whole.fcbNames[i]);
        }
        dir.namesBefore.settle();
        // Names given stay, by their hashes: a lookup of any entry but one with a plain name
        // reads the directory again.
        auto kept = std::make_shared<DirListing>();
        kept->hostDir = path;
        dir.listing = std::move(kept);
        dir.partial = true;
        dir.current = false;
        dir.known.clear();
        dir.info = std::make_shared<InfoTable>();
        ++generation_;
    }
    host::giveBackFreeMemory();
}

// Applies the pending watch events to the cached directories. Public calls that rely on current or
// known run it first.
void NameCache::noteChanges() {
    using Change = host::fs::DirectoryWatch::Change;
    watch_.poll([this](int id, Change change, std::string_view name) {
        for (auto& [path, dir] : dirs_) {
            // Anything concerns all directories, whatever their watch; the other changes concern
            // the one whose watch reported them.
            if (change != Change::Anything && dir.watch != id) continue;
            switch (change) {
            case Change::Entry: forgetEntry(dir, name); break;
            case Change::Names:
                dir.current = false;
                forgetEntry(dir, name);
                break;
            case Change::Gone:
                // The watch id is no longer valid, and clearing watchTried lets a later use start
                // a new one.
                dir.watch = -1;
                dir.watchTried = false;
                [[fallthrough]];
            case Change::Anything:
                dir.current = false;
                forgetAll(dir);
                break;
            }
        }
    });
}

void NameCache::forgetEntry(Dir& dir, std::string_view hostName) {
    // Counted even when the entry is not found below, so a caller's generation goes stale on any
    // reported change.
    ++generation_;
    if (!dir.listing || hostName.empty()) return;
    const std::size_t i = dir.listing->findHostExactly(hostName);
    if (i != DirListing::npos) dir.known[i] = Known::No;
}

// Leaves the info table as it is; known alone decides whether an element may be used.
void NameCache::forgetAll(Dir& dir) {
    ++generation_;
    std::fill(dir.known.begin(), dir.known.end(), Known::No);
}

void NameCache::forgetOldest() {
    while (dirs_.size() > kMostDirs && !recent_.empty()) {
        const auto it = dirs_.find(recent_.back());
        if (it != dirs_.end()) {
            // The id is stored nowhere else, so the watch must be ended before the directory is
            // erased.
            if (it->second.watch >= 0) watch_.unwatch(it->second.watch);
            dirs_.erase(it);
        }
        recent_.pop_back();
    }
}

} // namespace qx::dos
