// The user's files in messages: by their Linux path, one cell a character, shortened from the
// left to fit a message box; by their real name, shortened in the middle.
#include <gtest/gtest.h>

#include "console/console.h"
#include "dos_rig.h"
#include "ui/file_naming.h"

namespace qx::testing {
namespace {

TEST(FileNaming, PathsFitTheBoxFromTheLeftAndNamesInTheMiddle) {
    DosRig r;
    ConsoleScope console{r.m};
    const std::string deep = "d/" + std::string(40, 'a') + "/" + std::string(30, 'b');
    r.tree.mkdir(deep);
    r.tree.write(deep + "/caf\xC3\xA9 cr\xC3\xA8me.txt", "x");
    const auto dosName = r.dos().dosPathOf(r.tree.path(deep + "/caf\xC3\xA9 cr\xC3\xA8me.txt"));
    ASSERT_TRUE(dosName.has_value());

    const std::string message = fileMessage("Erase file ", *dosName, "?");
    EXPECT_EQ(message.size(), 70u) << "MAXCOL() - 9 on an 80-column screen: " << message;
    EXPECT_EQ(message.substr(0, 14), "Erase file ...");
    EXPECT_EQ(message.substr(message.size() - 16), "/caf\x82 cr\x8Ame.txt?") << "the end of the path, as letters";

    const std::string shortOne = fileMessage("File ", "D:\\", " is read-only");
    EXPECT_EQ(shortOne, "File " + r.tree.path("d") + " is read-only") << "a path that fits stays whole";

    EXPECT_EQ(shownName(*dosName, 20), "caf\x82 cr\x8Ame.txt");
    EXPECT_EQ(shownName(*dosName, 10), "caf\x82...txt");
    EXPECT_EQ(hostFileMessage("In ", "/x/y.txt"), "In /x/y.txt");
}

} // namespace
} // namespace qx::testing
