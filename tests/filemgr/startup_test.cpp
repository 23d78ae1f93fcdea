// The file manager's layout for the screen size in use, and its free-space text.
#include "filemgr_rig.h"

#include "filemgr/filemgr.h"

namespace qx::testing {
namespace {

TEST(FileManagerLayout, TheModeListSitsUnderItsItemOrAgainstTheRightEdge) {
    struct Case {
        int setmode;
        BoxCorners modes;
        int lastRow, lastCol;
    };
    const Case cases[] = {
        {3, {1, 38, 9, 67}, 24, 79},
        {1, {1, 10, 9, 39}, 24, 39}, // 40 columns: against the right edge
    };
    for (const Case& c : cases) {
        FileRig r;
        SETMODE(c.setmode);
        const FileManagerScope scope;
        fileManager().drive = "C:";
        STARTUP();
        const FileManagerState& fm = fileManager();
        EXPECT_EQ(fm.lastRow, c.lastRow);
        EXPECT_EQ(fm.lastCol, c.lastCol);
        EXPECT_EQ(fm.modes.left, c.modes.left) << c.setmode;
        EXPECT_EQ(fm.modes.right, c.modes.right) << c.setmode;
        EXPECT_EQ(fm.modes.bottom, c.modes.bottom) << c.setmode;
        EXPECT_EQ(fm.directories.bottom, c.lastRow - 3);
        EXPECT_EQ(fm.viewer.right, c.lastCol);
        EXPECT_EQ(M_DATA(kLowestRow), c.lastRow - 1);
        EXPECT_EQ(M_DATA(kTopmostRow), 1);
    }
}

TEST(FileManagerLayout, FreeSpaceShowsBytesWithCommasThenWholeMegabytes) {
    const std::pair<unsigned long long, const char*> cases[] = {
        {0, "Freespace: 0          "},
        {999'999'999, "Freespace: 999,999,999"},
        {1'000'000'000, "Freespace: 1,000 MB   "},
        {2'147'483'648ULL, "Freespace: 2,147 MB   "},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(freeSpaceText(bytes), text) << bytes;
}

} // namespace
} // namespace qx::testing
