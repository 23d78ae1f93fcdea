// A console scope keeps a state of its own and gives the one it replaced back when it ends.
#include <gtest/gtest.h>

#include <stdexcept>

#include "console_rig.h"

namespace qx {
namespace {

using testing::ConsoleRig;

HotKeyProc noOp() {
    return [](const std::string&, int, const std::string&) {};
}

TEST(ConsoleScope, InnerScopeStartsFreshAndTheOuterStateComesBack) {
    ConsoleRig outer;
    M_DATA(kShadowPos, 7);
    M_TITLE("Outer");
    STANDARD(0x1E);
    PUTKEY('q');
    SETKEY(kF5, noOp());
    SETFKEY(3, "dir");
    TIMEOUT(100, "blkscreen()");
    KEYBOARD("ab");
    {
        ConsoleRig inner;
        EXPECT_EQ(&machine(), &inner.m);
        EXPECT_EQ(M_DATA(kShadowPos), 1);
        EXPECT_EQ(M_TITLE(), "");
        EXPECT_EQ(STANDARD(), 0x07);
        EXPECT_EQ(LASTKEY(), 0);
        EXPECT_FALSE(GETKEY(kF5));
        EXPECT_EQ(FKEY(3), "");
        EXPECT_EQ(TIMEOUT(), "");
        EXPECT_EQ(INKEY(), 0) << "the outer keyboard fill stays with the outer console";
        M_DATA(kShadowPos, 2);
        PUTKEY('z');
        SETKEY(kF6, noOp());
    }
    EXPECT_EQ(&machine(), &outer.m);
    EXPECT_EQ(M_DATA(kShadowPos), 7);
    EXPECT_EQ(M_TITLE(), "Outer");
    EXPECT_EQ(STANDARD(), 0x1E);
    EXPECT_EQ(LASTKEY(), 'q');
    EXPECT_TRUE(GETKEY(kF5));
    EXPECT_FALSE(GETKEY(kF6));
    EXPECT_EQ(FKEY(3), "dir");
    EXPECT_EQ(TIMEOUT(), "blkscreen()");
    EXPECT_EQ(INKEY(), 'a');
}

TEST(ConsoleScope, NoConsoleOnceTheLastScopeEnds) {
    { ConsoleRig r; }
    EXPECT_THROW(machine(), std::logic_error);
    EXPECT_THROW(M_DATA(kResult), std::logic_error);
}

} // namespace
} // namespace qx
