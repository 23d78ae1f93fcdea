// Allocating, freeing and resizing blocks of the MCB chain.
#include "platform/dos/memory_arena.h"

#include <algorithm>

#include "platform/machine.h"

namespace qx::dos {

namespace {

// Manages blocks as a chain of headers kept in the emulated machine's memory, where the next
// header lies at segment + 1 + size. Nothing but the first segment is held here, so each call
// walks the chain afresh and sees what programs did to it. Allocating, freeing and resizing refuse
// to work unless the walk reaches a 'Z' header. Freeing only marks a block; free neighbours are
// joined later, when allocate or resize comes by. Callers deal in block segments, one above the
// header's.
constexpr std::uint16_t kChainDamaged = 7;
constexpr std::uint16_t kNoMemory = 8;
constexpr std::uint16_t kBadBlock = 9;

bool validSignature(char s) { return s == 'M' || s == 'Z'; }

} // namespace

MemoryArena::MemoryArena(Machine& m, std::uint16_t firstMcb) : m_(m), first_(firstMcb) {}

McbInfo MemoryArena::read(std::uint16_t seg) const {
    const std::uint32_t a = linear(seg, 0);
    return {seg, static_cast<char>(m_.rb(a)), m_.rw(a + 1), m_.rw(a + 3)};
}

void MemoryArena::write(std::uint16_t seg, char signature, std::uint16_t owner, std::uint16_t size) {
    const std::uint32_t a = linear(seg, 0);
    m_.wb(a, static_cast<std::uint8_t>(signature));
    m_.ww(a + 1, owner);
    m_.ww(a + 3, size);
    // Clears the name at bytes 8 to 15 as well, so setName has to come after the last rewrite of a
    // header.
    for (std::uint32_t i = 5; i < 16; ++i) m_.wb(a + i, 0);
}

void MemoryArena::format() {
    // The header itself takes one paragraph: a first segment of 0x1000 leaves 0x8FFF.
    write(first_, 'Z', 0, static_cast<std::uint16_t>(kEndOfConventional - first_ - 1));
}

std::vector<McbInfo> MemoryArena::walk() const {
    std::vector<McbInfo> chain;
    std::uint32_t seg = first_;
    // The segment is held in 32 bits so that a size leading past FFFFh ends the walk instead of
    // wrapping round to low memory. Each step is at least 1, so the loop ends even on zero sizes.
    while (seg < 0x10000) {
        const McbInfo b = read(static_cast<std::uint16_t>(seg));
        if (!validSignature(b.signature)) break;
        chain.push_back(b);
        if (b.signature == 'Z') break;
        seg += 1u + b.size;
    }
    return chain;
}

bool MemoryArena::intact() const {
    const auto chain = walk();
    return !chain.empty() && chain.back().signature == 'Z';
}

std::uint32_t MemoryArena::freeParagraphs() const {
    std::uint32_t total = 0;
    for (const auto& b : walk())
        if (b.owner == 0) total += b.size;
    return total;
}

std::uint16_t MemoryArena::largestFree() const {
    // Adjacent free blocks count as one, as allocation merges them.
    std::uint32_t best = 0, run = 0;
    for (const auto& b : walk()) {
        if (b.owner == 0) {
            // Joining two blocks also gains the header between them: 10 and 20 paragraphs make 31.
            run = run == 0 ? b.size : run + 1 + b.size;
            best = std::max(best, run);
        } else {
            run = 0;
        }
    }
    return static_cast<std::uint16_t>(std::min<std::uint32_t>(best, 0xFFFF));
}

// Absorbs free blocks one by one until it meets a used or damaged one, the end of the chain, or a
// sum too large for the size word. The owner of the first block is kept and not tested, so it is
// up to the caller to pick a suitable block.
void MemoryArena::mergeFreeAfter(std::uint16_t seg) {
    McbInfo b = read(seg);
    while (b.signature == 'M') {
        const auto nextSeg = static_cast<std::uint16_t>(seg + 1 + b.size);
        const McbInfo next = read(nextSeg);
        if (!validSignature(next.signature) || next.owner != 0) return;
        const std::uint32_t merged = std::uint32_t(b.size) + 1 + next.size;
        if (merged > 0xFFFF) return;
        // Taking over the absorbed header's signature makes this block the last one when it
        // swallows the 'Z'.
        write(seg, next.signature, b.owner, static_cast<std::uint16_t>(merged));
        b = read(seg);
    }
}

bool MemoryArena::isBlock(std::uint16_t blockSegment) const {
    for (const auto& b : walk())
        if (b.segment + 1u == blockSegment) return true;
    return false;
}

std::uint16_t MemoryArena::allocate(std::uint16_t paragraphs, std::uint16_t owner, std::uint16_t& error,
                                    std::uint16_t& largest) {
    error = 0;
    largest = 0;
    if (!intact()) {
        error = kChainDamaged;
        return 0;
    }
    // The list is a snapshot from before any merging. A block absorbed on the way is still
    // visited, but its old header describes only the tail of a merged block that was already too
    // small.
    for (const auto& b : walk()) {
        if (b.owner != 0) continue;
        mergeFreeAfter(b.segment);
        const McbInfo f = read(b.segment);
        if (f.size >= paragraphs) {
            if (f.size > paragraphs) {
                // The remainder needs a paragraph for its own header: 40 taken from 100 puts it 41
                // above the old header with 59 left. One spare paragraph gives a remainder of size
                // 0, which is valid.
                const auto rest = static_cast<std::uint16_t>(f.segment + 1 + paragraphs);
                // The remainder inherits the signature, since it is now the one that may end the
                // chain; the front part becomes 'M' because a block follows it.
                write(rest, f.signature, 0, static_cast<std::uint16_t>(f.size - paragraphs - 1));
                write(f.segment, 'M', owner, paragraphs);
            } else {
                write(f.segment, f.signature, owner, paragraphs);
            }
            return static_cast<std::uint16_t>(f.segment + 1);
        }
        largest = std::max(largest, f.size);
    }
    error = kNoMemory;
    return 0;
}

std::uint16_t MemoryArena::free(std::uint16_t blockSegment) {
    if (!intact()) return kChainDamaged;
    // Without this check a wrong segment would have 16 bytes of a program's data overwritten as a
    // header.
    if (!isBlock(blockSegment)) return kBadBlock;
    const McbInfo b = read(static_cast<std::uint16_t>(blockSegment - 1));
    write(b.segment, b.signature, 0, b.size);
    return 0;
}

std::uint16_t MemoryArena::resize(std::uint16_t blockSegment, std::uint16_t paragraphs, std::uint16_t& largest) {
    largest = 0;
    if (!intact()) return kChainDamaged;
    if (!isBlock(blockSegment)) return kBadBlock;
    const auto seg = static_cast<std::uint16_t>(blockSegment - 1);
    McbInfo b = read(seg);
    const std::uint16_t original = b.size;
    bool failed = false;
    if (paragraphs > b.size) {
        // Take in the free blocks that follow, then give back what is not needed.
        const std::uint16_t owner = b.owner;
        write(seg, b.signature, 0, b.size);
        mergeFreeAfter(seg);
        b = read(seg);
        write(seg, b.signature, owner, b.size);
        if (paragraphs > b.size) {
            // Measured after the merge, so it is the most the block can reach without moving.
            largest = b.size;
            failed = true;
            paragraphs = original; // a failed resize leaves the block as it was
        }
    }
    // Reached when shrinking, when growth took in too much, and after a failed growth that
    // absorbed neighbours. Going from 100 to 40 puts a header 41 above this one, with 59
    // paragraphs.
    if (paragraphs < b.size) {
        const auto rest = static_cast<std::uint16_t>(seg + 1 + paragraphs);
        write(rest, b.signature, 0, static_cast<std::uint16_t>(b.size - paragraphs - 1));
        write(seg, 'M', b.owner, paragraphs);
        // Joins the cut-off tail at once with free blocks behind it.
        mergeFreeAfter(rest);
    }
    return failed ? kNoMemory : 0;
}

void MemoryArena::setName(std::uint16_t blockSegment, std::string_view name) {
    const std::uint32_t a = linear(static_cast<std::uint16_t>(blockSegment - 1), 8);
    // Longer names are cut at eight bytes and shorter ones filled with zeros.
    for (std::uint32_t i = 0; i < 8; ++i) m_.wb(a + i, i < name.size() ? static_cast<std::uint8_t>(name[i]) : 0);
}

} // namespace qx::dos
