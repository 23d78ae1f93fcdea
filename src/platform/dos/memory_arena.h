#pragma once
// The DOS memory arena in the 640 KB of conventional memory: a chain of memory control
// blocks (MCBs), each one paragraph of signature ('M', or 'Z' for the last), owner PSP
// (0 = free), size in paragraphs and, from DOS 4 on, the owner's name.
#include <cstdint>
#include <string_view>
#include <vector>

namespace qx {
class Machine;
}

namespace qx::dos {

constexpr std::uint16_t kEndOfConventional = 0xA000; // first paragraph above 640 KB

struct McbInfo {
    std::uint16_t segment; // of the control block; the block itself starts one paragraph up
    char signature;
    std::uint16_t owner;
    std::uint16_t size;
};

class MemoryArena {
public:
    MemoryArena(Machine& m, std::uint16_t firstMcb);

    // One free block from the first MCB to the end of conventional memory.
    void format();
    std::uint16_t firstMcb() const { return first_; }

    // Function 48h: the segment of a new block, or 0 with error 8 (largest free block in
    // `largest`) or 7 (a damaged chain).
    std::uint16_t allocate(std::uint16_t paragraphs, std::uint16_t owner, std::uint16_t& error, std::uint16_t& largest);
    // Function 49h: error 0, 7 or 9 (not a block of the chain).
    std::uint16_t free(std::uint16_t blockSegment);
    // Function 4Ah: error 0, 7, 8 (with the most the block can have in `largest`) or 9.
    std::uint16_t resize(std::uint16_t blockSegment, std::uint16_t paragraphs, std::uint16_t& largest);
    void setName(std::uint16_t blockSegment, std::string_view name);

    // The chain from the first MCB; stops at the first damaged control block.
    std::vector<McbInfo> walk() const;
    bool intact() const;
    std::uint32_t freeParagraphs() const;  // total of the free blocks
    std::uint16_t largestFree() const;

private:
    McbInfo read(std::uint16_t seg) const;
    void write(std::uint16_t seg, char signature, std::uint16_t owner, std::uint16_t size);
    void mergeFreeAfter(std::uint16_t seg);
    bool isBlock(std::uint16_t blockSegment) const;

    Machine& m_;
    std::uint16_t first_;
};

} // namespace qx::dos
