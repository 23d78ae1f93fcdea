// What the user sees and what is left behind when the batch file or the parameter file cannot
// be created or written.
#include "shell_rig.h"

namespace qx::testing {
namespace {

using Op = Dos::Operation;

std::function<void(Dos&)> failing(Op op, const ShellRig& r, const std::string& name,
                                  Dos::WriteFailure how = Dos::WriteFailure::Error) {
    const std::string path = (r.home.dir() / name).string();
    return [=](Dos& dos) { dos.failNext(op, path, how); };
}

TEST(Failure, TheBatchCannotBeCreatedForAChosenEntry) {
    ShellRig r;
    r.menu({"#1]Entry]run]"}, false);
    r.term.key("Enter"); // colour question: the parameter file is due to be written
    r.term.key("Enter");
    r.expectOnScreen("Trouble Creating/Opening Temp Bat File");
    r.expectOnScreen("Quillox Program Ended");
    r.term.key("Enter");
    r.run(failing(Op::Create, r, "thetemp.bat"));
    EXPECT_EQ(r.get("thetemp.bat"), "cls\r\n");
    EXPECT_FALSE(r.has("Quillox.prm")); // the loop was left at once
}

TEST(Failure, ALineThatCannotBeWrittenIsReportedAndTheBatchBecomesCls) {
    for (const auto how : {Dos::WriteFailure::Error, Dos::WriteFailure::Short}) {
        ShellRig r;
        r.menu({"#1]Entry]first]second]"});
        r.term.key("Enter");
        r.expectOnScreen("Trouble Writing Bat File");
        r.term.key("Enter"); // once only: the second line is written
        r.run(failing(Op::Write, r, "thetemp.bat", how));
        EXPECT_TRUE(r.term.scriptDone());
        EXPECT_EQ(r.get("thetemp.bat"), "cls\r\n");
    }
}

TEST(Failure, TheParameterFileCannotBeCreated) {
    ShellRig r;
    r.menu({"#1]Entry]run]"}, false);
    r.term.key("Enter").key("Enter");
    r.expectOnScreen("Trouble Creating/Opening Parameter File");
    r.expectOnScreen("Quillox Ended");
    r.term.key("Enter");
    r.run(failing(Op::Create, r, "Quillox.prm"));
    EXPECT_EQ(r.get("thetemp.bat"), "cls\r\n"); // the chosen command is not run
    EXPECT_FALSE(r.has("Quillox.prm"));
}

TEST(Failure, AParameterLineThatCannotBeWrittenIsNotLeftHalfWritten) {
    ShellRig r;
    r.menu({"#1]Entry]run]"}, false);
    r.term.key("Enter").key("Enter");
    r.expectOnScreen("Trouble Creating/Opening Parameter File");
    r.term.key("Enter");
    r.run(failing(Op::Write, r, "Quillox.prm", Dos::WriteFailure::Short));
    EXPECT_EQ(r.get("thetemp.bat"), "cls\r\n");
    EXPECT_FALSE(r.has("Quillox.prm")); // the next start asks again instead of reading zeros
}

TEST(Failure, TheClearingBatchCannotBeCreatedOrWritten) {
    struct Case {
        Op op;
        const char* message;
        const char* left;
    };
    // Whatever step fails, the file stays as it was: it is replaced whole or not at all.
    const Case cases[] = {
        {Op::Create, "Trouble Creating/Opening Temp Bat File", "old\r\n"},
        {Op::Write, "Trouble Writing Bat File", "old\r\n"},
        {Op::Close, "Trouble Creating/Opening Temp Bat File", "old\r\n"},
        {Op::Rename, "Trouble Creating/Opening Temp Bat File", "old\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.op));
        ShellRig r;
        r.menu({"#1]Entry]run]"});
        r.put("thetemp.bat", "old\r\n");
        r.term.key("Alt-X");
        r.expectOnScreen(c.message);
        r.term.key("Enter"); // the program still ends
        r.run(failing(c.op, r, "thetemp.bat"));
        EXPECT_TRUE(r.term.scriptDone());
        EXPECT_EQ(r.get("thetemp.bat"), c.left);
    }
}

TEST(Failure, AParameterFileIsReplacedWholeOrNotAtAll) {
    struct Case {
        Op op;
        Dos::WriteFailure how = Dos::WriteFailure::Error;
    };
    const Case cases[] = {{Op::Create}, {Op::Write}, {Op::Write, Dos::WriteFailure::Short}, {Op::Close}, {Op::Rename}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.op));
        ShellRig r;
        r.menu({"#1]Entry]run]"}, false);
        r.put("Quillox.prm", "a line of another size\r\n"); // unusable: the colours are asked for
        // The fault is due once the start has read (and closed) the old file.
        r.term.key("Enter").then([&] { failing(c.op, r, "Quillox.prm", c.how)(*Dos::current()); }).key("Enter");
        r.expectOnScreen("Trouble Creating/Opening Parameter File");
        r.term.key("Enter");
        r.run();
        EXPECT_EQ(r.get("Quillox.prm"), "a line of another size\r\n");
        EXPECT_EQ(r.get("thetemp.bat"), "cls\r\n");
        for (const auto& e : fs::directory_iterator(r.home.dir()))
            EXPECT_EQ(e.path().filename().string().find(".qx-"), std::string::npos) << e.path();
    }
}

} // namespace
} // namespace qx::testing
