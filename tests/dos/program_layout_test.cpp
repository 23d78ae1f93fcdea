// The program's block: PSP, the room kept for the swap engine's resident part, the hook
// handlers above it, the data after them; the BIOS and DOS live outside it.
#include <gtest/gtest.h>

#include "dos_rig.h"
#include "platform/program_layout.h"

namespace qx {
namespace {

TEST(ProgramLayout, HookHandlersLieAboveTheResidentPartAndDataAboveThem) {
    testing::DosRig r;
    const std::uint16_t psp = r.dos().psp();
    const std::uint32_t block = linear(psp, 0), blockEnd = linear(static_cast<std::uint16_t>(psp + r.dos().config().programParagraphs), 0);
    static_assert(layout::kResidentEnd * 16 <= 8 * 1024);

    const FarPtr stub = r.m.allocProgramStub();
    EXPECT_GE(stub.linear(), block + layout::kCodeStart * 16u);
    EXPECT_LT(stub.linear(), block + layout::kDataStart * 16u);
    const FarPtr data = r.dos().reserveProgramData("layout.test", 16);
    EXPECT_GE(data.linear(), block + layout::kDataStart * 16u);
    EXPECT_LT(data.linear(), blockEnd);

    // No vector of the freshly booted machine leads into the program's memory.
    for (int n = 0; n < 256; ++n) {
        const std::uint32_t v = r.m.vector(static_cast<std::uint8_t>(n)).linear();
        EXPECT_TRUE(v < block || v >= blockEnd) << "vector " << n;
    }
}

} // namespace
} // namespace qx
