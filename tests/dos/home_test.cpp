// The home directory test made before anything is drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/dos/dos.h"
#include "temp_tree.h"

namespace qx::testing {
namespace {

TEST(HomeCheck, AMissingHomeOrOneOffTheDrivesIsNamed) {
    TempTree tree;
    const std::string root = tree.dir().string();
    std::filesystem::create_directories(tree.dir() / "c" / "home");
    std::filesystem::create_directories(tree.dir() / "elsewhere");
    std::ofstream(tree.dir() / "c" / "file") << "x";
    const dos::DriveMap drives = dos::DriveMap::parse("C=" + root + "/c");
    struct Case {
        std::string home, problem;
    };
    const Case cases[] = {
        {root + "/c/home", ""},
        {root + "/c/home/", ""},
        {root + "/c/missing", "home directory " + root + "/c/missing does not exist"},
        {root + "/c/file", "home directory " + root + "/c/file does not exist"},
        {root + "/elsewhere", "home directory " + root + "/elsewhere is on no drive"},
    };
    for (const Case& c : cases) {
        DosConfig config;
        config.drives = drives;
        config.home = c.home;
        EXPECT_EQ(config.homeProblem(), c.problem) << c.home;
    }
}

TEST(HomeCheck, WithoutASettingTheHomeIsTheProgramsDirectory) {
    DosConfig config;
    const std::string home = config.homeDirectory();
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(home) / "dos_tests")) << home;
    EXPECT_EQ(config.homeProblem(), ""); // C: is the host root
}

} // namespace
} // namespace qx::testing
