// Reading directories and naming their entries for DOS.
#include "platform/dos/name_cache.h"

#include <algorithm>

#include "platform/dos/dos_names.h"

namespace qx::dos {

namespace {

// A reading taken this soon after the directory's last change may have missed a change in
// the same timestamp tick; such a reading is trusted only until the next use.
constexpr std::int64_t kRacyNs = 1'000'000'000;

char lowerChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerChar(a[i]) != lowerChar(b[i])) return false;
    return true;
}

} // namespace

std::size_t DirListing::findDos(const std::string& dosName) const {
    const auto it = byDos.find(dosName);
    return it == byDos.end() ? npos : it->second;
}

std::size_t DirListing::findHost(const std::string& hostName) const {
    if (const auto it = byHost.find(hostName); it != byHost.end()) return it->second;
    std::size_t found = npos;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!sameIgnoringCase(entries[i].name, hostName)) continue;
        if (found != npos) return npos; // more than one: no guessing
        found = i;
    }
    return found;
}

std::shared_ptr<const DirListing> NameCache::listing(const std::string& hostDir, int* err) {
    const auto stamp = host::fs::dirStamp(hostDir, err);
    if (!stamp) return nullptr;
    Dir& dir = dirs_[hostDir];
    recent_.remove(hostDir);
    recent_.push_front(hostDir);
    const std::int64_t changed = std::max(stamp->mtimeNs, stamp->ctimeNs);
    const bool trusted = dir.current && dir.listing && dir.stamp == *stamp && dir.listedAtNs - changed > kRacyNs;
    auto result = trusted ? dir.listing : reread(hostDir, dir, err);
    if (result) dir.stamp = *stamp;
    if (dirs_.size() > kMostDirs) forgetOldest();
    return result;
}

std::shared_ptr<const DirListing> NameCache::reread(const std::string& hostDir, Dir& dir, int* err) {
    dir.listedAtNs = host::fs::fileClockNowNs();
    auto entries = host::fs::listDirectory(hostDir, err);
    if (!entries) {
        dir.current = false;
        return nullptr;
    }
    auto out = std::make_shared<DirListing>();
    out->hostDir = hostDir;
    out->entries = std::move(*entries);
    const std::size_t n = out->entries.size();
    out->dosNames.resize(n);
    out->fcbNames.resize(n);
    out->byDos.reserve(n);
    out->byHost.reserve(n);

    // Names seen before keep their DOS names; the names of entries that are gone are free.
    const DirListing* before = dir.listing.get();
    std::vector<std::size_t> fresh;
    fresh.reserve(before ? 0 : n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& host = out->entries[i].name;
        out->byHost.emplace(host, i);
        if (before) {
            if (const auto it = before->byHost.find(host); it != before->byHost.end()) {
                out->dosNames[i] = before->dosNames[it->second];
                out->byDos.emplace(out->dosNames[i], i);
                continue;
            }
        }
        fresh.push_back(i);
    }

    std::vector<std::pair<std::string_view, std::size_t>> order;
    order.reserve(fresh.size());
    for (std::size_t i : fresh) order.emplace_back(out->entries[i].name, i);
    std::sort(order.begin(), order.end());
    std::vector<std::size_t> needAlias;
    for (const auto& [name, i] : order) {
        auto plain = plainName(out->entries[i].name);
        if (plain && out->byDos.emplace(*plain, i).second) out->dosNames[i] = std::move(*plain);
        else needAlias.push_back(i);
    }
    FullAliasFamilies full;
    const TakenTest taken = [&out](const std::string& name) { return out->byDos.count(name) != 0; };
    for (std::size_t i : needAlias) {
        out->dosNames[i] = makeAlias(out->entries[i].name, taken, &full);
        out->byDos.emplace(out->dosNames[i], i);
    }
    for (std::size_t i = 0; i < n; ++i) out->fcbNames[i] = toFcb(out->dosNames[i]);
    dir.listing = std::move(out);
    dir.current = true;
    return dir.listing;
}

std::string NameCache::dosName(const std::string& hostDir, const std::string& hostName) {
    const auto l = listing(hostDir);
    if (!l) return {};
    const auto it = l->byHost.find(hostName);
    return it == l->byHost.end() ? std::string() : l->dosNames[it->second];
}

void NameCache::touched(const std::string& hostDir) {
    if (auto it = dirs_.find(hostDir); it != dirs_.end()) it->second.current = false;
}

void NameCache::forgetOldest() {
    while (dirs_.size() > kMostDirs && !recent_.empty()) {
        dirs_.erase(recent_.back());
        recent_.pop_back();
    }
}

} // namespace qx::dos
