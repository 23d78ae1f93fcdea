// Naming a directory's entries for DOS as it is read.
#include "platform/dos/dir_naming.h"

#include <algorithm>

namespace qx::dos {

namespace {

std::uint64_t bigEndian(std::string_view s, std::size_t from) {
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        const std::size_t at = from + i;
        v = (v << 8) | (at < s.size() ? static_cast<unsigned char>(s[at]) : 0u);
    }
    return v;
}

constexpr std::size_t kRun = 2048;
// How far ahead the aliasing asks for what it will touch.
constexpr std::size_t kAhead = 8;

} // namespace

DirNaming::Pending DirNaming::pending(std::uint32_t index, std::string_view hostName) {
    Pending p;
    p.high = bigEndian(hostName, 0);
    p.low = bigEndian(hostName, 8);
    p.index = index;
    p.parts = aliasParts(hostName);
    return p;
}

DirNaming::Seen DirNaming::add(std::string_view hostName) {
    const auto i = static_cast<std::uint32_t>(out_.fcbNames.size());
    Seen seen;
    out_.fcbNames.emplace_back();
    if (before_) seen.before = before_->findHostExactly(hostName);
    if (seen.before != DirListing::npos) {
        // Names seen before keep their DOS names; a new name that took it meanwhile gives way.
        fresh_.push_back(false);
        out_.fcbNames[i] = before_->fcbNames[seen.before];
        std::uint32_t* slot = nullptr;
        const std::uint32_t holder = out_.byDos.insert(out_.fcbNames[i], i, &slot);
        if (holder != i) {
            *slot = i;
            contested_.erase(std::remove(contested_.begin(), contested_.end(), holder), contested_.end());
            late_.push_back(holder);
        }
        seen.fcb = &out_.fcbNames[i];
        return seen;
    }
    fresh_.push_back(true);
    const auto plain = plainName(hostName);
    if (!plain) {
        needAlias_.push_back(pending(i, hostName));
        if (needAlias_.size() - runs_.back() >= kRun) {
            std::sort(needAlias_.begin() + static_cast<std::ptrdiff_t>(runs_.back()), needAlias_.end(),
                      [this](const Pending& a, const Pending& b) { return less(a, b); });
            runs_.push_back(needAlias_.size());
        }
        return seen;
    }
    out_.fcbNames[i] = toFcb(*plain);
    if (out_.byDos.insert(out_.fcbNames[i], i) != i) contested_.push_back(i);
    seen.fcb = &out_.fcbNames[i];
    return seen;
}

void DirNaming::settleContested() {
    for (const std::uint32_t c : contested_) {
        std::uint32_t* slot = nullptr;
        const std::uint32_t holder = out_.byDos.insert(out_.fcbNames[c], c, &slot);
        // The first in sorted order of the new names that share an 8.3 form keeps it.
        std::uint32_t loser = c;
        if (fresh_[holder] && out_.entries[c].name < out_.entries[holder].name) {
            *slot = c;
            loser = holder;
        }
        late_.push_back(loser);
    }
    contested_.clear();
}

bool DirNaming::less(const Pending& a, const Pending& b) const {
    if (a.high != b.high) return a.high < b.high;
    if (a.low != b.low) return a.low < b.low;
    return out_.entries[a.index].name < out_.entries[b.index].name;
}

void DirNaming::sortNeedAlias() {
    const auto less = [this](const Pending& a, const Pending& b) { return this->less(a, b); };
    // The last run: what came since the last full one, and those that lost their names to
    // others.
    for (const std::uint32_t i : late_) needAlias_.push_back(pending(i, out_.entries[i].name));
    late_.clear();
    if (runs_.back() < needAlias_.size()) {
        std::sort(needAlias_.begin() + static_cast<std::ptrdiff_t>(runs_.back()), needAlias_.end(), less);
        runs_.push_back(needAlias_.size());
    }
    // Runs merged in pairs, back and forth between two arrays.
    std::vector<Pending> other(needAlias_.size());
    std::vector<std::size_t> bounds = runs_;
    while (bounds.size() > 2) {
        std::vector<std::size_t> merged{0};
        for (std::size_t k = 0; k + 1 < bounds.size(); k += 2) {
            const auto a = needAlias_.begin() + static_cast<std::ptrdiff_t>(bounds[k]);
            const auto b = needAlias_.begin() + static_cast<std::ptrdiff_t>(bounds[k + 1]);
            const auto e = k + 2 < bounds.size() ? needAlias_.begin() + static_cast<std::ptrdiff_t>(bounds[k + 2]) : b;
            std::merge(a, b, b, e, other.begin() + static_cast<std::ptrdiff_t>(bounds[k]), less);
            merged.push_back(static_cast<std::size_t>(e - needAlias_.begin()));
        }
        needAlias_.swap(other);
        bounds = std::move(merged);
    }
    runs_.assign(1, 0);
}

void DirNaming::finish() {
    settleContested();
    sortNeedAlias();
    out_.byDos.reserve(out_.fcbNames.size()); // room for every alias now, not growth on the way
    FullAliasFamilies full;
    std::uint32_t naming = 0;
    // A free candidate is filed for the entry at once: one look in the table for both.
    const ClaimAlias claim = [&](const FcbName& candidate) { return out_.byDos.insert(candidate, naming) == naming; };
    for (std::size_t k = 0; k < needAlias_.size(); ++k) {
        // What the next ones will touch, asked for early: the names are in directory order.
        if (k + kAhead < needAlias_.size()) {
            const Pending& ahead = needAlias_[k + kAhead];
            __builtin_prefetch(&out_.entries[ahead.index]);
            __builtin_prefetch(&out_.fcbNames[ahead.index], 1);
        }
        const Pending& p = needAlias_[k];
        naming = p.index;
        out_.fcbNames[p.index] = makeAlias(out_.entries[p.index].name, p.parts, claim, &full);
    }
}

} // namespace qx::dos
