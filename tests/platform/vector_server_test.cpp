#include <gtest/gtest.h>

#include "machine_rig.h"

#include <cstring>

#include "platform/machine.h"
#include "platform/vector_server.h"

namespace qx {
namespace {

struct Rig : testing::MachineRig {
    // The two requests of a swapping program, with their identifying texts at 9000:0000.
    Regs presence(const char* id = "TSRINT()") {
        std::memcpy(m.ptr(linear(0x9000, 0)), id, 8);
        Regs r;
        r.ax = 0xCB00, r.bx = 0xFFFF, r.ds = 0x9000, r.dx = 0;
        m.intr(0x2F, r);
        return r;
    }
    Regs table(const char* id = "Zuvuza!") {
        std::memcpy(m.ptr(linear(0x9000, 0x10)), id, 7);
        Regs r;
        r.ax = 0xCB02, r.bx = 0xFFFF, r.es = 0x9000, r.di = 0x10;
        m.intr(0x2F, r);
        return r;
    }
};

TEST(VectorServer, NoServerAnswersByDefault) {
    Rig r;
    const Regs p = r.presence();
    EXPECT_FALSE(p.ax == 0 && p.bx == 0);
    const Regs t = r.table();
    EXPECT_FALSE(t.ax == 0 && t.bx == 0 && t.dx == 0);
}

TEST(VectorServer, AnswersBothRequestsWithItsTableInMemory) {
    Rig r;
    const FarPtr timer = r.m.vector(0x08);
    const FarPtr older2F = r.m.vector(0x2F);
    {
        VectorServer server(r.m);
        server.set(0x1C, FarPtr{0x0123, 0x4567});
        const Regs p = r.presence();
        EXPECT_EQ(p.ax, 0);
        EXPECT_EQ(p.bx, 0);
        const Regs t = r.table();
        ASSERT_EQ(t.ax | t.bx | t.dx, 0);
        const std::uint32_t at = linear(t.es, t.cx);
        EXPECT_EQ((FarPtr{r.m.rw(at + 8 * 4 + 2), r.m.rw(at + 8 * 4)}), timer); // as it was
        EXPECT_EQ((FarPtr{r.m.rw(at + 0x1C * 4 + 2), r.m.rw(at + 0x1C * 4)}), (FarPtr{0x0123, 0x4567}));
        EXPECT_EQ(server.tableRequests(), 1);
        // Other texts and other functions are not its business.
        EXPECT_NE(r.presence("TSRINT(!").ax, 0);
        EXPECT_NE(r.table("Zuvuza?").ax, 0);
    }
    EXPECT_EQ(r.m.vector(0x2F), older2F); // gone with its object
}

} // namespace
} // namespace qx
