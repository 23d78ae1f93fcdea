// Walking, planning, freeing and rebuilding the memory chain from the shell's own block up.
#include "swaprun/block_table.h"

#include <algorithm>

namespace qx::swaprun {

namespace {

// Header words of the table.
constexpr std::uint16_t kCount = at::kBlocks + 0;
constexpr std::uint16_t kTotal = at::kBlocks + 2;
constexpr std::uint16_t kSplitFirst = at::kBlocks + 4;
constexpr std::uint16_t kSplitCount = at::kBlocks + 6;
constexpr std::uint16_t kSplitKeep = at::kBlocks + 8;
constexpr std::uint16_t kEntries = at::kBlocks + 16;
// An entry: segment, size, owner, flags, then bytes 5-15 of the control block, so that the
// blocks' names come back too.
constexpr std::uint16_t kEntrySize = 20;
constexpr std::uint16_t kMcbRest = 5, kMcbRestBytes = 11;

} // namespace

std::uint32_t paragraphsToFree(std::uint32_t kilobytes) {
    // Any request past the 1 MB address space asks for everything there is to give.
    constexpr std::uint32_t kMost = 1024;
    return kilobytes == 0 ? 0 : (std::min(kilobytes, kMost) + 4) * 64;
}

int BlockTable::count() const { return r_.w(kCount); }
void BlockTable::setCount(int n) { r_.setW(kCount, static_cast<std::uint16_t>(n)); }
std::uint16_t BlockTable::total() const { return r_.w(kTotal); }

Block BlockTable::entry(int i) const {
    const auto e = static_cast<std::uint16_t>(kEntries + i * kEntrySize);
    return {r_.w(e), r_.w(e + 2), r_.w(e + 4), r_.w(e + 6)};
}

void BlockTable::setEntry(int i, const Block& b) {
    const auto e = static_cast<std::uint16_t>(kEntries + i * kEntrySize);
    r_.setW(e, b.segment);
    r_.setW(e + 2, b.size);
    r_.setW(e + 4, b.owner);
    r_.setW(e + 6, b.flags);
}

BlockTable::Split BlockTable::split() const { return {r_.w(kSplitFirst), r_.w(kSplitCount), r_.w(kSplitKeep)}; }
void BlockTable::setSplit(const Split& s) {
    r_.setW(kSplitFirst, s.first);
    r_.setW(kSplitCount, s.count);
    r_.setW(kSplitKeep, s.keep);
}

SwapResult BlockTable::walk(std::uint16_t first) {
    Machine& m = r_.machine();
    setCount(0);
    setSplit({});
    r_.setW(kTotal, 0);
    std::uint32_t seg = first;
    for (int n = 0;;) {
        const std::uint32_t a = linear(static_cast<std::uint16_t>(seg), 0);
        const char sig = static_cast<char>(m.rb(a));
        if (sig != 'M' && sig != 'Z') return SwapResult::DamagedChain;
        const Block b{static_cast<std::uint16_t>(seg), m.rw(a + 3), m.rw(a + 1), 0};
        setEntry(n, {b.segment, b.size, b.owner, static_cast<std::uint16_t>(b.owner == 0 ? block::kFree : 0)});
        const auto e = static_cast<std::uint16_t>(kEntries + n * kEntrySize + 8);
        for (std::uint16_t i = 0; i < kMcbRestBytes; ++i)
            r_.setB(static_cast<std::uint16_t>(e + i), m.rb(a + kMcbRest + i));
        setCount(++n);
        if (n == kMaxBlocks) return SwapResult::TooManyBlocks;
        if (sig == 'Z') return SwapResult::Ran;
        seg += 1u + b.size;
        if (seg > 0xFFFF) return SwapResult::DamagedChain;
    }
}

void BlockTable::plan(std::uint32_t wanted, std::uint16_t limit, bool saveFree) {
    const bool unlimited = wanted == 0;
    std::uint32_t remaining = wanted;
    std::uint32_t total = 0;
    for (int i = count() - 1; i >= 0 && (unlimited || remaining > 0); --i) {
        Block b = entry(i);
        if (b.size == 0) continue;
        const std::uint32_t end = b.segment + 1u + b.size; // first paragraph after the block
        if (i == 0) {
            // The shell's own block gives only what lies above the resident limit.
            const std::uint32_t available = end > limit ? end - limit : 0;
            const std::uint32_t take = unlimited ? available : std::min(available, remaining);
            if (take > 0) {
                b.flags |= block::kTop;
                setEntry(i, b);
                setSplit({static_cast<std::uint16_t>(end - take), static_cast<std::uint16_t>(take),
                          static_cast<std::uint16_t>(b.size - take)});
                total += take;
            }
            break;
        }
        const bool free = b.owner == 0;
        if (!unlimited && b.size > remaining) {
            if (!free) {
                b.flags |= block::kTop;
                setEntry(i, b);
                setSplit({static_cast<std::uint16_t>(end - remaining), static_cast<std::uint16_t>(remaining),
                          static_cast<std::uint16_t>(b.size - remaining)});
                total += remaining;
            }
            break;
        }
        if (!unlimited) remaining -= b.size;
        if (!free || saveFree) {
            b.flags |= block::kWhole;
            setEntry(i, b);
            total += b.size;
        }
    }
    r_.setW(kTotal, static_cast<std::uint16_t>(std::min<std::uint32_t>(total, 0xFFFF)));
}

std::vector<Region> BlockTable::regions() const {
    std::vector<Region> out;
    const Split s = split();
    for (int i = 0; i < count(); ++i) {
        const Block b = entry(i);
        if (b.flags & block::kWhole) out.push_back({static_cast<std::uint16_t>(b.segment + 1), b.size});
        else if (b.flags & block::kTop) out.push_back({s.first, s.count});
    }
    return out;
}

bool BlockTable::willBeSaved(FarPtr p) const {
    const std::uint32_t a = p.linear();
    for (const Region& g : regions())
        if (a >= linear(g.start, 0) && a < std::uint32_t(g.start) * 16 + std::uint32_t(g.count) * 16) return true;
    return false;
}

std::uint16_t BlockTable::lastParagraph() const {
    const Block last = entry(count() - 1);
    return static_cast<std::uint16_t>(last.segment + last.size);
}

void BlockTable::freeSaved() {
    Machine& m = r_.machine();
    const auto writeMcb = [&m](std::uint16_t seg, char sig, std::uint16_t owner, std::uint16_t size) {
        const std::uint32_t a = linear(seg, 0);
        m.wb(a, static_cast<std::uint8_t>(sig));
        m.ww(a + 1, owner);
        m.ww(a + 3, size);
    };
    for (int i = 0; i < count(); ++i) {
        const Block b = entry(i);
        if (b.flags & block::kWhole) {
            writeMcb(b.segment, 'Z', 0, static_cast<std::uint16_t>(lastParagraph() - b.segment));
            return;
        }
        if (b.flags & block::kTop) {
            const Split s = split();
            writeMcb(b.segment, 'M', b.owner, s.keep);
            writeMcb(s.first, 'Z', 0, static_cast<std::uint16_t>(lastParagraph() - s.first));
            return;
        }
    }
}

void BlockTable::rebuild() {
    Machine& m = r_.machine();
    const int n = count();
    for (int i = 0; i < n; ++i) {
        const Block b = entry(i);
        const std::uint32_t a = linear(b.segment, 0);
        m.wb(a, i == n - 1 ? 'Z' : 'M');
        m.ww(a + 1, b.owner);
        m.ww(a + 3, b.size);
        const auto e = static_cast<std::uint16_t>(kEntries + i * kEntrySize + 8);
        for (std::uint16_t k = 0; k < kMcbRestBytes; ++k) m.wb(a + kMcbRest + k, r_.b(static_cast<std::uint16_t>(e + k)));
    }
}

} // namespace qx::swaprun

namespace qx::swaprun {
static_assert(at::kBlocks + 16 + kMaxBlocks * 20 <= at::kActions, "the block table fits its room");
} // namespace qx::swaprun
