// The memory block table: walking the chain, planning what to save, freeing and rebuilding.
#include <gtest/gtest.h>

#include "chain_rig.h"
#include "swaprun/block_table.h"

namespace qx::swaprun {
namespace {

using testing::ChainRig;

TEST(BlockWalk, AcceptsSeventyNineBlocksAndRefusesEighty) {
    for (const auto& [blocks, code] :
         std::vector<std::pair<int, SwapResult>>{{79, SwapResult::Ran}, {80, SwapResult::TooManyBlocks}}) {
        ChainRig rig;
        std::vector<std::pair<std::uint16_t, std::uint16_t>> rest(static_cast<std::size_t>(blocks - 1), {0x2000, 4});
        rig.chain(0x400, rest);
        BlockTable t(rig.r);
        EXPECT_EQ(t.walk(ChainRig::kPsp - 1), code) << blocks;
        EXPECT_EQ(t.count(), code == SwapResult::Ran ? blocks : 80);
    }
}

TEST(BlockWalk, BadSignatureGivesSeven) {
    ChainRig rig;
    const auto segs = rig.chain(0x400, {{0x2000, 0x10}, {0, 0x100}});
    rig.m.wb(linear(segs[1], 0), 'X');
    BlockTable t(rig.r);
    EXPECT_EQ(t.walk(ChainRig::kPsp - 1), SwapResult::DamagedChain);
}

TEST(BlockWalk, RecordsSegmentSizeOwnerAndFreeFlag) {
    ChainRig rig;
    const auto segs = rig.chain(0x400, {{0x2000, 0x10}, {0, 0x100}});
    BlockTable t(rig.r);
    ASSERT_EQ(t.walk(ChainRig::kPsp - 1), SwapResult::Ran);
    ASSERT_EQ(t.count(), 3);
    EXPECT_EQ(t.entry(1).segment, segs[1]);
    EXPECT_EQ(t.entry(1).size, 0x10);
    EXPECT_EQ(t.entry(1).owner, 0x2000);
    EXPECT_EQ(t.entry(1).flags, 0);
    EXPECT_EQ(t.entry(2).flags, block::kFree);
}

TEST(Planning, KilobytesWithMarginWithoutOverflow) {
    EXPECT_EQ(paragraphsToFree(0), 0u);
    EXPECT_EQ(paragraphsToFree(1), 320u);
    EXPECT_EQ(paragraphsToFree(1020), 65536u); // past 16 bits
    EXPECT_EQ(paragraphsToFree(0xFFFFFFFF), (1024u + 4) * 64) << "past the address space: all of it";
}

// Shell block 0x400 paragraphs, an owned block of 0x100, a free block of 0x80, an owned
// block of 0x40 at the top.
struct PlanCase {
    const char* what;
    std::uint32_t wanted;
    std::vector<Region> (*expected)(const std::vector<std::uint16_t>& segs, std::uint16_t limit);
};

TEST(Planning, WalksFromTheTopAndSplitsOneBlock) {
    const PlanCase cases[] = {
        {"everything: the shell's block from the resident limit up",
         0,
         [](const std::vector<std::uint16_t>& s, std::uint16_t limit) {
             return std::vector<Region>{{limit, static_cast<std::uint16_t>(s[1] - limit)},
                                        {static_cast<std::uint16_t>(s[1] + 1), 0x100},
                                        {static_cast<std::uint16_t>(s[3] + 1), 0x40}};
         }},
        {"the top block alone covers the request",
         0x40,
         [](const std::vector<std::uint16_t>& s, std::uint16_t) {
             return std::vector<Region>{{static_cast<std::uint16_t>(s[3] + 1), 0x40}};
         }},
        {"a free block larger than what remains ends the walk unsaved",
         0x60,
         [](const std::vector<std::uint16_t>& s, std::uint16_t) {
             return std::vector<Region>{{static_cast<std::uint16_t>(s[3] + 1), 0x40}};
         }},
        {"an owned block larger than what remains gives its top part",
         0x40 + 0x80 + 0x30,
         [](const std::vector<std::uint16_t>& s, std::uint16_t) {
             return std::vector<Region>{{static_cast<std::uint16_t>(s[2] - 0x30), 0x30},
                                        {static_cast<std::uint16_t>(s[3] + 1), 0x40}};
         }},
    };
    for (const PlanCase& c : cases) {
        ChainRig rig;
        const auto segs = rig.chain(0x400, {{0x2000, 0x100}, {0, 0x80}, {0x2000, 0x40}});
        BlockTable t(rig.r);
        ASSERT_EQ(t.walk(ChainRig::kPsp - 1), SwapResult::Ran);
        t.plan(c.wanted, rig.r.limit(), false);
        const auto want = c.expected(segs, rig.r.limit());
        EXPECT_EQ(t.regions(), want) << c.what;
        std::uint32_t total = 0;
        for (const Region& g : want) total += g.count;
        EXPECT_EQ(t.total(), total) << c.what;
    }
}

TEST(Planning, ShellBlockGivesAtMostWhatIsAboveTheLimit) {
    ChainRig rig;
    rig.chain(0x400, {});
    BlockTable t(rig.r);
    ASSERT_EQ(t.walk(ChainRig::kPsp - 1), SwapResult::Ran);
    t.plan(0x20, rig.r.limit(), false);
    const std::uint16_t end = ChainRig::kPsp + 0x400;
    EXPECT_EQ(t.regions(), (std::vector<Region>{{static_cast<std::uint16_t>(end - 0x20), 0x20}}));
    EXPECT_TRUE(t.willBeSaved({static_cast<std::uint16_t>(end - 0x20), 0}));
    EXPECT_FALSE(t.willBeSaved({static_cast<std::uint16_t>(end - 0x21), 0xF}));
    EXPECT_FALSE(t.willBeSaved({rig.r.segment(), 0}));
}

TEST(Freeing, OneFreeBlockFromTheSplitPointAndTheChainComesBack) {
    ChainRig rig;
    const auto segs = rig.chain(0x400, {{0x2000, 0x100}, {0, 0x80}, {0x2000, 0x40}});
    rig.m.wb(linear(segs[1], 8), 'N'); // a block's name survives too
    std::vector<std::uint8_t> before(rig.m.ptr(linear(ChainRig::kPsp - 1, 0)), rig.m.ptr(linear(segs[3] + 0x41, 0)));
    BlockTable t(rig.r);
    ASSERT_EQ(t.walk(ChainRig::kPsp - 1), SwapResult::Ran);
    t.plan(0, rig.r.limit(), false);
    t.freeSaved();
    const std::uint16_t limit = rig.r.limit();
    EXPECT_EQ(rig.m.rb(linear(ChainRig::kPsp - 1, 0)), 'M');
    EXPECT_EQ(rig.m.rw(linear(ChainRig::kPsp - 1, 3)), limit - ChainRig::kPsp);
    EXPECT_EQ(rig.m.rb(linear(limit, 0)), 'Z');
    EXPECT_EQ(rig.m.rw(linear(limit, 1)), 0);
    EXPECT_EQ(rig.m.rw(linear(limit, 3)), segs[3] + 0x40 - limit); // to the last paragraph

    // What the command processor does to the freed control blocks does not matter.
    for (std::uint16_t s : {segs[1], segs[2], segs[3]})
        for (std::uint32_t i = 0; i < 16; ++i) rig.m.wb(linear(s, 0) + i, 0xE5);
    t.rebuild();
    for (std::uint16_t s : segs) {
        const std::uint32_t off = linear(s, 0) - linear(ChainRig::kPsp - 1, 0);
        for (std::uint32_t i = 0; i < 16; ++i) EXPECT_EQ(rig.m.rb(linear(s, 0) + i), before[off + i]) << s << " byte " << i;
    }
}

TEST(Freeing, WholeBlockBecomesTheLastBlock) {
    ChainRig rig;
    const auto segs = rig.chain(0x400, {{0x2000, 0x100}, {0x2000, 0x40}});
    BlockTable t(rig.r);
    ASSERT_EQ(t.walk(ChainRig::kPsp - 1), SwapResult::Ran);
    t.plan(0x40 + 0x100, rig.r.limit(), false); // exactly the two top blocks
    t.freeSaved();
    EXPECT_EQ(rig.m.rb(linear(segs[1], 0)), 'Z');
    EXPECT_EQ(rig.m.rw(linear(segs[1], 1)), 0);
    EXPECT_EQ(rig.m.rw(linear(segs[1], 3)), segs[2] + 0x40 - segs[1]);
}

} // namespace
} // namespace qx::swaprun
