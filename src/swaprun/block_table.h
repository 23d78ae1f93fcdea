#pragma once
// The memory block table: the control blocks from the shell's own block to the end of the
// chain, which of them are saved, and the split block whose top part is saved. It is kept in
// the resident part so that the chain can be rebuilt while the shell's memory is away.
#include <cstdint>
#include <vector>

#include "swaprun/resident.h"
#include "swaprun/swaprun.h"

namespace qx::swaprun {

constexpr int kMaxBlocks = 80;

namespace block {
constexpr std::uint16_t kFree = 0x01;
constexpr std::uint16_t kWhole = 0x02; // the block's contents are saved
constexpr std::uint16_t kTop = 0x04;   // the split block: its top part is saved
} // namespace block

struct Block {
    std::uint16_t segment = 0; // of the control block
    std::uint16_t size = 0;    // paragraphs
    std::uint16_t owner = 0;   // 0 for a free block
    std::uint16_t flags = 0;
};

// A stretch of memory to save: start paragraph and paragraph count.
struct Region {
    std::uint16_t start = 0, count = 0;
    friend bool operator==(Region, Region) = default;
};

class BlockTable {
public:
    explicit BlockTable(Resident& r) : r_(r) {}

    int count() const;
    Block entry(int i) const;
    // Paragraphs marked for saving.
    std::uint16_t total() const;

    // Records the chain from the control block `first`: Ran, DamagedChain or TooManyBlocks.
    SwapResult walk(std::uint16_t first);
    // Marks what to save, from the highest block down. `wanted` paragraphs, 0 for all there
    // is; `limit` is the first paragraph of the shell's own block that may be saved.
    void plan(std::uint32_t wanted, std::uint16_t limit, bool saveFree);
    // The marked regions in ascending address order.
    std::vector<Region> regions() const;
    // True when a far pointer leads into memory that will be saved.
    bool willBeSaved(FarPtr p) const;
    // Hands the saved memory to DOS as one free block up to the end of memory.
    void freeSaved();
    // Writes every recorded control block back as it was.
    void rebuild();

private:
    void setEntry(int i, const Block& b);
    void setCount(int n);
    struct Split {
        std::uint16_t first = 0, count = 0, keep = 0;
    };
    Split split() const;
    void setSplit(const Split& s);
    std::uint16_t lastParagraph() const;

    Resident& r_;
};

// Paragraphs to free for a request in kilobytes: the request plus a 4 KB margin; 0 stands
// for as much as possible. Wide enough that no request overflows.
std::uint32_t paragraphsToFree(std::uint32_t kilobytes);

} // namespace qx::swaprun
