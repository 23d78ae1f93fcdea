// Alt-Z: the DOS shell from any wait, with the shell's memory swapped out while it runs and
// the screen, bindings and mode exactly as they were afterwards.
#include "hot_rig.h"

#include "platform/dos/dos.h"
#include "platform/video_bios.h"
#include "shell/hot_keys.h"
#include "platform/host/child_process.h"
#include "platform/mouse_driver.h"
#include "swaprun/engine.h"
#include "swaprun/swaprun.h"

namespace qx::testing {
namespace {

using host::ChildOutcome;
using host::ChildRequest;

// What the stand-in for the command processor saw while it ran.
struct Seen {
    int runs = 0;
    std::vector<std::string> args;
    bool altZBound = true, altXBound = true, mouseHandler = true, blink = false;
    std::uint16_t shellParagraphs = 0, mouseMask = 0xFFFF;
};

// The whole run with its exit status.
int runHot(HotRig& r, const std::function<void(Dos&)>& prepare = {}) { return r.run(prepare); }

void watchChild(HotRig& r, Seen& seen, ChildOutcome outcome = {}) {
    r.term.child([&r, &seen, outcome](const ChildRequest& q) {
        ++seen.runs;
        seen.args = q.args;
        seen.altZBound = static_cast<bool>(GETKEY(300));
        seen.altXBound = static_cast<bool>(GETKEY(301));
        seen.blink = r.m.video().blink();
        Dos& dos = *Dos::current();
        seen.shellParagraphs = r.m.rw(linear(static_cast<std::uint16_t>(dos.psp() - 1), 3));
        if (MouseDriver* mouse = r.m.mouse()) {
            auto hook = mouse->exchangeEventHandler({});
            seen.mouseMask = hook.mask;
            seen.mouseHandler = static_cast<bool>(hook.handler);
            mouse->exchangeEventHandler(std::move(hook));
        }
        return outcome;
    });
}

TEST(ExecDos, AltZInTheMainMenuAndInASubMenuGivesTheSameScreenBack) {
    for (const bool sub : {false, true}) {
        HotRig r;
        r.menu({"#1]Alpha]alpha]", "Tools]@2]", "#2]Editor]vi]"});
        if (sub) r.term.key("Down").key("Enter");
        std::string before;
        r.term.waitTicks(2).then([&] { before = r.cells(); });
        r.term.key("Alt-Z");
        r.term.waitTicks(2).then([&] {
            EXPECT_EQ(r.cells(), before) << (sub ? "sub-menu" : "main menu") << r.screen();
            EXPECT_TRUE(static_cast<bool>(GETKEY(300)));
            EXPECT_TRUE(static_cast<bool>(GETKEY(301)));
        });
        r.term.key("Alt-X");
        Seen seen;
        watchChild(r, seen);
        EXPECT_EQ(runHot(r), 0);
        EXPECT_EQ(seen.runs, 1);
        EXPECT_TRUE(seen.args.empty()) << "an interactive command processor";
        EXPECT_FALSE(seen.altZBound);
        EXPECT_FALSE(seen.altXBound);
        EXPECT_TRUE(seen.blink);
        EXPECT_LT(seen.shellParagraphs, 0x200) << "the shell's memory was given to DOS";
        EXPECT_EQ(seen.mouseMask, 0);
        EXPECT_FALSE(seen.mouseHandler);
    }
}

TEST(ExecDos, BindingsComeBackAsTheyWereFound) {
    HotRig r;
    r.menu({"#1]Alpha]alpha]"});
    // A wait where Alt-X is not bound (as in the menu editor) keeps it unbound.
    r.term.waitTicks(1).then([] { SETKEY(301, {}); }).key("Alt-Z").waitTicks(1).then([] {
        EXPECT_FALSE(static_cast<bool>(GETKEY(301)));
        EXPECT_TRUE(static_cast<bool>(GETKEY(300)));
        BINDHOTKEY(301);
    });
    r.term.key("Alt-X");
    Seen seen;
    watchChild(r, seen);
    runHot(r);
    EXPECT_EQ(seen.runs, 1);
}

TEST(ExecDos, TheExactScreenModeComesBack) {
    HotRig r;
    r.menu({"#1]Alpha]alpha]"});
    r.term.resize(43, 132);
    r.term.waitTicks(1).then([] { SETMODE(84); }).key("Alt-Z").waitTicks(1).then([] {
        EXPECT_EQ(MAXCOL(), 131);
        EXPECT_EQ(MAXROW(), 42);
    });
    r.term.key("Alt-X");
    Seen seen;
    watchChild(r, seen);
    runHot(r);
    EXPECT_EQ(seen.runs, 1);
}

TEST(ExecDos, ResultsTheUserSees) {
    struct Case {
        const char* what;
        std::function<void(Dos&)> prepare;
        ChildOutcome outcome;
        const char* message;
        int status;
    } cases[] = {
        {"a missing shell program", {}, {ChildOutcome::NotStarted, 0, ENOENT}, "Unable to load DOS at this time.", 0},
        {"a damaged memory chain",
         [](Dos& dos) { dos.machine().wb(linear(dos.memory().walk().back().segment, 0), 'X'); },
         {},
         "Problem with Machine. Critical Error. Abending.",
         1},
    };
    for (const Case& c : cases) {
        HotRig r;
        r.menu({"#1]Alpha]alpha]"});
        r.term.key("Alt-Z");
        r.expectOnScreen(c.message);
        r.term.key("Enter");
        if (c.status == 0) r.term.key("Alt-X");
        Seen seen;
        watchChild(r, seen, c.outcome);
        EXPECT_EQ(runHot(r, c.prepare), c.status) << c.what;
        EXPECT_EQ(r.get("thetemp.bat"), "cls\r\n") << c.what;
    }
}

} // namespace
} // namespace qx::testing

namespace qx::testing {
namespace {

// The memory file gone while the shell is away, and Esc at the disk prompt: the program ends
// with exit status 2, after the engine's own messages.
TEST(ExecDos, EscAtTheDiskPromptEndsTheProgramWithStatusTwo) {
    HotRig r;
    r.menu({"#1]Alpha]alpha]"});
    r.term.key("Alt-Z").key("esc").then([&] {
        EXPECT_TRUE(r.screenHas("FATAL ERROR: The memory file is missing!"));
    }).key("F");
    r.term.child([&](const ChildRequest&) {
        // Wherever the engine put it: the path is in its resident part.
        const swaprun::Resident resident = swaprun::residentOf(r.m);
        const auto host = Dos::current()->hostPathOf(resident.text(swaprun::at::kFilePath, 130));
        EXPECT_TRUE(host.has_value());
        if (host) std::filesystem::remove(*host);
        return ChildOutcome{};
    });
    EXPECT_EQ(runHot(r, [](Dos&) { ZUVUUSEEMS(0); }), 2);
    EXPECT_TRUE(r.term.scriptDone());
}

} // namespace
} // namespace qx::testing
