// The exit status of each way the program ends: 0 for a chosen entry and the ordinary exits,
// 1 for every end that reports a failure, with the reason the program gives on stderr.
#include "shell_rig.h"

namespace qx::testing {
namespace {

using Op = Dos::Operation;

struct Case {
    const char* what;
    std::vector<std::string> menu; // empty: no menu data file
    std::vector<const char*> keys;
    Op failing = Op::Open; // with `failed`: the next such operation on it fails
    const char* failed = nullptr;
    int status;
    const char* batch;       // thetemp.bat afterwards
    bool withParams = true;  // without Quillox.prm the colour question comes first
    const char* reasonFile = nullptr; // the file the reason names by its Linux path, then...
    const char* reason = "";          // ...what it says of it
};

TEST(ExitStatus, EachEndHasItsStatus) {
    const Case cases[] = {
        {"chosen entry", {"#1]Entry]run]"}, {"Enter"}, Op::Open, nullptr, 0, "run\r\n"},
        {"Esc and yes", {"#1]Entry]run]"}, {"Esc", "Enter"}, Op::Open, nullptr, 0, "cls\r\n"},
        {"Alt-X", {"#1]Entry]run]"}, {"Alt-X"}, Op::Open, nullptr, 0, "cls\r\n"},
        {"faulty line", {"#1]Entry]run]", "faulty"}, {"Enter"}, Op::Open, nullptr, 1, "cls\r\n", true, "Quillox.dat",
         " line 2: Menu Item without a command"},
        {"faulty lines", {"#1]Entry]run]", "", "faulty", "Other]x]"}, {"Enter", "Enter"}, Op::Open, nullptr, 1,
         "cls\r\n", true, "Quillox.dat", " line 2: Menu Item without a command (and 1 more faulty line)"},
        {"no menu file", {}, {"Enter"}, Op::Open, nullptr, 1, "old\r\n", true, "Quillox.dat",
         ": Trouble reading Menu Table"},
        {"batch not created", {"#1]Entry]run]"}, {"Enter", "Enter"}, Op::Create, "thetemp.bat", 1, "cls\r\n", true,
         "thetemp.bat", ": Trouble Creating/Opening Temp Bat File"},
        {"batch line not written", {"#1]Entry]run]"}, {"Enter", "Enter"}, Op::Write, "thetemp.bat", 1, "cls\r\n", true,
         "thetemp.bat", ": Trouble Writing Bat File"},
        {"clearing batch not created", {"#1]Entry]run]"}, {"Alt-X", "Enter"}, Op::Create, "thetemp.bat", 1, "old\r\n",
         true, "thetemp.bat", ": Trouble Creating/Opening Temp Bat File"},
        {"parameter file not created", {"#1]Entry]run]"}, {"Enter", "Enter", "Enter"}, Op::Create, "Quillox.prm",
         1, "cls\r\n", false, "Quillox.prm", ": Trouble Creating/Opening Parameter File"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShellRig r;
        if (c.withParams) r.put("Quillox.prm", std::string(kColourLine) + "\r\n");
        r.put("thetemp.bat", "old\r\n");
        if (!c.menu.empty()) {
            std::string bytes;
            for (const std::string& l : c.menu) bytes += l + "\r\n";
            r.put("Quillox.dat", bytes);
        }
        for (const char* k : c.keys) r.term.key(k);
        const std::string path = c.failed ? (r.home.dir() / c.failed).string() : std::string();
        const int status = r.run([&](Dos& dos) {
            if (c.failed) dos.failNext(c.failing, path);
        });
        EXPECT_TRUE(r.term.scriptDone());
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(r.get("thetemp.bat"), c.batch);
        const std::string reason = c.reasonFile ? (fs::canonical(r.home.dir()) / c.reasonFile).string() + c.reason : "";
        EXPECT_EQ(endReason(), reason);
    }
}

} // namespace
} // namespace qx::testing
