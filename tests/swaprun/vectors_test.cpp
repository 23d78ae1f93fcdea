// The vector analysis with the default action table, the post-run pass and the restore.
#include <gtest/gtest.h>

#include "chain_rig.h"
#include "swaprun/block_table.h"
#include "swaprun/vectors.h"

namespace qx::swaprun {
namespace {

using testing::ChainRig;

// The shell's block saved from the resident limit up; a vector into it is "in saved memory".
struct VectorRig : ChainRig {
    BlockTable blocks{r};
    Vectors vectors{r};
    FarPtr inShell{static_cast<std::uint16_t>(kPsp + 0x300), 0x10};
    VectorRig() {
        chain(0x400, {});
        blocks.walk(kPsp - 1);
        blocks.plan(0, r.limit(), false);
        vectors.layDefaults();
        r.setSetting(Setting::Server, true);
        m.wd(linear(kPsp, 0x0A), 0x12345678); // the PSP's terminate address
    }
};

TEST(VectorTable, DefaultEntries) {
    const std::pair<int, std::uint16_t> rows[] = {{0x00, 0x14}, {0x1B, 0x14}, {0x24, 0x14}, {0x04, 0x11}, {0x1C, 0x11},
                                                  {0x3F, 0x11}, {0x08, 0x31}, {0x21, 0x31}, {0x68, 0x31}, {0x0A, 0x10},
                                                  {0x15, 0x10}, {0x47, 0x10}, {0x69, 0x10}, {0xFF, 0x10}};
    for (const auto& [n, bits] : rows) EXPECT_EQ(defaultAction(n), bits) << std::hex << n;
}

TEST(VectorAnalysis, TimerIntoSavedMemoryWithoutServerIsRefused) {
    VectorRig rig;
    rig.m.setVector(0x01, {0xF000, 0x20}); // always replaced: must be set back after the refusal
    rig.m.setVector(0x08, rig.inShell);
    const FarPtr ctrlBreak = rig.m.vector(0x1B);
    rig.vectors.save();
    EXPECT_EQ(rig.vectors.analyse(rig.blocks, ChainRig::kPsp), vectorRefused(8));
    EXPECT_EQ(rig.m.vector(0x01), rig.r.far(at::kDummy));
    EXPECT_EQ(rig.m.vector(0x1B), ctrlBreak) << "the analysis stops at 08h";
    rig.vectors.restore();
    EXPECT_EQ(rig.m.vector(0x01), (FarPtr{0xF000, 0x20}));
    EXPECT_EQ(rig.m.vector(0x08), rig.inShell);
}

TEST(VectorAnalysis, ClockHookInTheShellGetsTheDummyAndComesBack) {
    VectorRig rig;
    rig.m.setVector(0x1C, rig.inShell);
    rig.m.setVector(0x60, rig.inShell); // restore only: left alone
    rig.vectors.save();
    ASSERT_EQ(rig.vectors.analyse(rig.blocks, ChainRig::kPsp), SwapResult::Ran);
    EXPECT_EQ(rig.m.vector(0x1C), rig.r.far(at::kDummy));
    EXPECT_EQ(rig.m.vector(0x60), rig.inShell);
    // The command processor hooks the clock and sets a vector of its own.
    rig.m.setVector(0x1C, {0x0500, 0});
    rig.m.setVector(0x60, {0x0500, 4});
    rig.vectors.postRun(ChainRig::kPsp);
    EXPECT_EQ(rig.m.vector(0x1C), rig.r.far(at::kDummy));
    EXPECT_EQ(rig.m.vector(0x60), rig.inShell);
    rig.vectors.restore();
    EXPECT_EQ(rig.m.vector(0x1C), rig.inShell);
}

TEST(VectorAnalysis, TerminateCriticalAndBreakReplacements) {
    VectorRig rig;
    const FarPtr outside = rig.m.vector(0x22);
    rig.vectors.save();
    ASSERT_EQ(rig.vectors.analyse(rig.blocks, ChainRig::kPsp), SwapResult::Ran);
    EXPECT_EQ(rig.m.vector(0x22), outside) << "22h is replaced only when it leads into saved memory";
    rig.vectors.restore();
    rig.m.setVector(0x22, rig.inShell);
    rig.vectors.save();
    ASSERT_EQ(rig.vectors.analyse(rig.blocks, ChainRig::kPsp), SwapResult::Ran);
    EXPECT_EQ(rig.m.vector(0x22), (FarPtr{0x1234, 0x5678}));
    EXPECT_EQ(rig.m.vector(0x24), rig.r.far(at::kCritical));
    EXPECT_EQ(rig.m.vector(0x23), rig.r.far(at::kDummy));
}

TEST(VectorAnalysis, LineThreeMaskedInsteadOfReplaced) {
    VectorRig rig;
    rig.m.out(0x21, 0xB0);
    rig.m.setVector(0x0B, rig.inShell);
    rig.vectors.save();
    ASSERT_EQ(rig.vectors.analyse(rig.blocks, ChainRig::kPsp), SwapResult::Ran);
    EXPECT_EQ(rig.m.vector(0x0B), rig.inShell);
    EXPECT_EQ(rig.m.in(0x21), 0xB8);
    rig.vectors.postRun(ChainRig::kPsp);
    EXPECT_EQ(rig.m.vector(0x0B), rig.inShell);
    rig.vectors.restore();
    EXPECT_EQ(rig.m.in(0x21), 0xB0);
}

TEST(VectorAnalysis, VectorTwoFiftyFiveIsNeverTouched) {
    VectorRig rig;
    rig.m.setVector(0xFF, rig.inShell);
    rig.vectors.setAction(0xFF, action::kAlwaysReplace | action::kRestore);
    rig.vectors.save();
    ASSERT_EQ(rig.vectors.analyse(rig.blocks, ChainRig::kPsp), SwapResult::Ran);
    EXPECT_EQ(rig.m.vector(0xFF), rig.inShell);
    rig.m.setVector(0xFF, {0x0500, 0});
    rig.vectors.postRun(ChainRig::kPsp);
    rig.vectors.restore();
    EXPECT_EQ(rig.m.vector(0xFF), (FarPtr{0x0500, 0}));
}

TEST(VectorAnalysis, RefuseBitAloneRefuses) {
    VectorRig rig;
    rig.vectors.setAction(0x60, action::kRefuseIfSaved | action::kRestore);
    rig.m.setVector(0x60, rig.inShell);
    rig.vectors.save();
    EXPECT_EQ(rig.vectors.analyse(rig.blocks, ChainRig::kPsp), vectorRefused(0x60));
}

TEST(VectorWatch, ChangedWatchedVectorIsMarkedAndReportedOnce) {
    VectorRig rig;
    rig.vectors.setAction(0x61, action::kWatch);
    rig.vectors.save();
    ASSERT_EQ(rig.vectors.analyse(rig.blocks, ChainRig::kPsp), SwapResult::Ran);
    rig.m.setVector(0x61, {0x0500, 8});
    rig.vectors.postRun(ChainRig::kPsp);
    EXPECT_TRUE(rig.r.has(state::kWatched));
    EXPECT_EQ(rig.vectors.nextChanged(), 0x61);
    EXPECT_EQ(rig.vectors.nextChanged(), -1);
}

// A resident vector server answering the two multiplex requests with a table of its own.
struct ServerRig : VectorRig {
    static constexpr std::uint16_t kTableSeg = 0x9000;
    int requests = 0;
    ServerRig() {
        for (int n = 0; n < 256; ++n) m.wd(linear(kTableSeg, static_cast<std::uint16_t>(4 * n)), 0xC0000000u | unsigned(n));
        const FarPtr entry{0xF100, 0};
        m.installNative(entry, [this] {
            Regs& g = m.regs();
            if (g.ax == 0xCB00 && g.bx == 0xFFFF && std::string(reinterpret_cast<const char*>(m.ptr(linear(g.ds, g.dx))), 8) == "TSRINT()") {
                g.ax = g.bx = 0;
            } else if (g.ax == 0xCB02 && g.bx == 0xFFFF &&
                       std::string(reinterpret_cast<const char*>(m.ptr(linear(g.es, g.di))), 7) == "Zuvuza!") {
                ++requests;
                g.ax = g.bx = g.dx = 0;
                g.es = kTableSeg;
                g.cx = 0;
            }
        });
        m.setVector(0x2F, entry);
    }
};

TEST(VectorServer, SuppliesReplacementsAndIsAskedAgainAfterTheRun) {
    ServerRig rig;
    rig.m.setVector(0x08, rig.inShell);
    rig.vectors.save();
    ASSERT_EQ(rig.vectors.analyse(rig.blocks, ChainRig::kPsp), SwapResult::Ran);
    EXPECT_EQ(rig.m.vector(0x08), (FarPtr{0xC000, 0x08}));
    EXPECT_EQ(rig.m.vector(0x23), (FarPtr{0xC000, 0x23}));
    const int asked = rig.requests;
    rig.m.setVector(0x08, {0x0500, 0});
    rig.vectors.postRun(ChainRig::kPsp);
    EXPECT_EQ(rig.m.vector(0x08), (FarPtr{0xC000, 0x08}));
    EXPECT_GT(rig.requests, asked);
    EXPECT_TRUE(rig.vectors.refetchFromServer());
    rig.vectors.restore();
    EXPECT_EQ(rig.m.vector(0x08), rig.inShell);
}

TEST(VectorServer, SettingOffMeansNoServer) {
    ServerRig rig;
    rig.r.setSetting(Setting::Server, false);
    rig.m.setVector(0x08, rig.inShell);
    rig.vectors.save();
    EXPECT_EQ(rig.vectors.analyse(rig.blocks, ChainRig::kPsp), vectorRefused(8));
    EXPECT_EQ(rig.requests, 0);
    EXPECT_FALSE(rig.vectors.refetchFromServer());
}

} // namespace
} // namespace qx::swaprun
