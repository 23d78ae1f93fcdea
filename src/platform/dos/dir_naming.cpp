// Naming a directory's entries for DOS as it is read.
#include "platform/dos/dir_naming.h"

#include "platform/dos/hashed_aliases.h"
#include "platform/dos/radix_sort.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace qx::dos {

namespace {

// Eight bytes of a name from `from` on, zero-padded, as a number that sorts as they do.
std::uint64_t bigEndian(std::string_view s, std::size_t from) {
    if (from + 8 <= s.size()) {
        std::uint64_t v;
        std::memcpy(&v, s.data() + from, 8);
        return __builtin_bswap64(v);
    }
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        const std::size_t at = from + i;
        v = (v << 8) | (at < s.size() ? static_cast<unsigned char>(s[at]) : 0u);
    }
    return v;
}

// How far ahead the aliasing asks for what it will touch.
constexpr std::size_t kAhead = 16;
} // namespace

void DirNaming::needsAlias(std::uint32_t index, std::string_view hostName) {
    needAlias_.push_back({bigEndian(hostName, 0), bigEndian(hostName, 8), index});
    parts_[index] = aliasParts(hostName);
    hashed_.count(parts_[index]);
}

DirNaming::Seen DirNaming::add(std::string_view hostName) {
    const auto i = static_cast<std::uint32_t>(out_.fcbNames.size());
    Seen seen;
    out_.fcbNames.emplace_back();
    parts_.emplace_back();
    // The table of DOS names grows with the directory while it is read, so that aliasing at
    // the end finds room for every name.
    if (out_.fcbNames.size() > roomFor_) {
        roomFor_ = 2 * out_.fcbNames.size();
        out_.byDos.reserve(roomFor_);
    }
    if (before_) seen.before = before_->findHostExactly(hostName);
    // A name of a reading let go since.
    std::optional<FcbName> kept;
    if (seen.before == DirListing::npos && namesBefore_) kept = namesBefore_->find(hostName);
    if (seen.before != DirListing::npos || kept) {
        // Names seen before keep their DOS names; a new name that took it meanwhile gives way.
        fresh_.push_back(false);
        out_.fcbNames[i] = kept ? *kept : before_->fcbNames[seen.before];
        const std::uint32_t holder = out_.byDos.replace(out_.fcbNames[i], i);
        if (holder != FcbIndex::npos) {
            contested_.erase(std::remove(contested_.begin(), contested_.end(), holder), contested_.end());
            late_.push_back(holder);
        }
        seen.fcb = out_.fcbNames[i];
        return seen;
    }
    fresh_.push_back(true);
    const auto plain = plainName(hostName);
    if (!plain) {
        needsAlias(i, hostName);
        return seen;
    }
    out_.fcbNames[i] = toFcb(*plain);
    if (out_.byDos.insert(out_.fcbNames[i], i) != i) contested_.push_back(i);
    seen.fcb = out_.fcbNames[i];
    return seen;
}

void DirNaming::settleContested() {
    for (const std::uint32_t c : contested_) {
        const std::uint32_t holder = out_.byDos.find(out_.fcbNames[c]);
        // The first in sorted order of the new names that share an 8.3 form keeps it.
        std::uint32_t loser = c;
        if (fresh_[holder] && hostName(c) < hostName(holder)) {
            out_.byDos.replace(out_.fcbNames[c], c);
            loser = holder;
        }
        late_.push_back(loser);
    }
    contested_.clear();
}

void DirNaming::finish(const std::vector<host::fs::DirEntry>& entries) {
    entries_ = &entries;
    settleContested();
    for (const std::uint32_t i : late_) needsAlias(i, hostName(i));
    late_.clear();
    const auto byName = [this](const Pending& a, const Pending& b) {
        if (a.high != b.high) return a.high < b.high;
        if (a.low != b.low) return a.low < b.low;
        return hostName(a.index) < hostName(b.index);
    };
    if (needAlias_.size() >= kRadixSortFrom) {
        // By the first 16 bytes, then the names that share them by their whole names.
        radixSort(needAlias_, 8, [](const Pending& p, int d) -> std::uint32_t {
            return (d < 4 ? p.low >> (16 * d) : p.high >> (16 * (d - 4))) & 0xFFFF;
        });
        // A run that shares them (numbered names) goes on with the next 16 bytes as numbers,
        // and so on while the run still shares them.
        const auto sortRun = [&](auto& self, std::size_t first, std::size_t last, std::size_t depth) -> void {
            if (last - first < 2) return;
            if (last - first < 16) {
                std::sort(needAlias_.begin() + static_cast<std::ptrdiff_t>(first),
                          needAlias_.begin() + static_cast<std::ptrdiff_t>(last),
                          [this](const Pending& a, const Pending& b) { return hostName(a.index) < hostName(b.index); });
                return;
            }
            for (std::size_t k = first; k < last; ++k) {
                Pending& p = needAlias_[k];
                const std::string_view name = hostName(p.index);
                p.high = bigEndian(name, depth);
                p.low = bigEndian(name, depth + 8);
            }
            std::sort(needAlias_.begin() + static_cast<std::ptrdiff_t>(first),
                      needAlias_.begin() + static_cast<std::ptrdiff_t>(last), [](const Pending& a, const Pending& b) {
                          return a.high != b.high ? a.high < b.high : a.low < b.low;
                      });
            for (std::size_t run = first; run < last;) {
                std::size_t end = run + 1;
                while (end < last && needAlias_[end].high == needAlias_[run].high && needAlias_[end].low == needAlias_[run].low)
                    ++end;
                // Names that end within these bytes are equal only when they are the same.
                if (end - run > 1 && (needAlias_[run].low & 0xFF) != 0) self(self, run, end, depth + 16);
                run = end;
            }
        };
        for (std::size_t run = 0; run < needAlias_.size();) {
            std::size_t end = run + 1;
            while (end < needAlias_.size() && needAlias_[end].high == needAlias_[run].high &&
                   needAlias_[end].low == needAlias_[run].low)
                ++end;
            if (end - run > 1 && (needAlias_[run].low & 0xFF) != 0) sortRun(sortRun, run, end, 16);
            run = end;
        }
    } else {
        std::sort(needAlias_.begin(), needAlias_.end(), byName);
    }
    // Crowded groups of similar names: their hashed aliases are told apart by bits, and the
    // table of all DOS names is completed with them when a name is first looked up in it.
    hashed_.settle();
    if (!hashed_.empty()) {
        std::vector<bool> toAlias(out_.fcbNames.size(), false);
        for (const Pending& p : needAlias_) toAlias[p.index] = true;
        for (std::size_t i = 0; i < out_.fcbNames.size(); ++i)
            if (!toAlias[i]) hashed_.take(out_.fcbNames[i]);
        out_.byDosComplete = false;
    }
    FullAliasFamilies full;
    std::uint32_t naming = 0;
    // A free candidate is filed for the entry at once: one look for both.
    const ClaimAlias claim = [&](const FcbName& candidate) {
        if (const auto free = hashed_.claim(candidate)) return *free;
        return out_.byDos.insert(candidate, naming) == naming;
    };
    for (std::size_t k = 0; k < needAlias_.size(); ++k) {
        // What the next ones will touch, asked for early: they come out of directory order.
        if (k + kAhead < needAlias_.size()) {
            const std::uint32_t ahead = needAlias_[k + kAhead].index;
            __builtin_prefetch(&(*entries_)[ahead]);
            __builtin_prefetch(&out_.fcbNames[ahead], 1);
            __builtin_prefetch(&parts_[ahead]);
        }
        naming = needAlias_[k].index;
        const AliasParts& parts = parts_[naming];
        // Most names of a crowded group: the first free of their first hashed aliases.
        if (full.isFull(parts))
            if (const auto alias = hashed_.takeFirstHashed(parts)) {
                out_.fcbNames[naming] = *alias;
                continue;
            }
        out_.fcbNames[naming] = makeAlias(hostName(naming), parts, claim, &full);
    }
}

} // namespace qx::dos
