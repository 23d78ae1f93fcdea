// The key-handling function: when it is called, with which mode and place, and what its
// answers do.
#include <gtest/gtest.h>

#include "text_editor_rig.h"

namespace qx {
namespace {

using test::EditorRig;

struct Call {
    int mode, line, col, key;
    bool operator==(const Call&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Call& c) {
    return os << "{" << c.mode << "," << c.line << "," << c.col << ",key " << c.key << "}";
}

// Runs the editor over "ab\r\ncd" with a function that records its calls and answers from a
// table of (key, answer) pairs, 0 for any key not in it.
struct Recorder {
    std::vector<Call> calls;
    std::vector<std::pair<int, int>> answers;
    TextEditOptions options() {
        TextEditOptions o;
        o.lineLength = 256;
        o.keyFunc = [this](int mode, int line, int col) {
            const int key = mode == kEditIdle || mode == kEditStart ? 0 : LASTKEY();
            calls.push_back({mode, line, col, key});
            for (auto [k, a] : answers)
                if (k == key) return a;
            return 0;
        };
        return o;
    }
    std::vector<Call> keyCalls() const {
        std::vector<Call> v;
        for (const Call& c : calls)
            if (c.mode == kEditKeyUnchanged || c.mode == kEditKeyChanged) v.push_back(c);
        return v;
    }
};

TEST(TextEditorCallback, StartsWithMode3ThenIdlesBeforeEachWait) {
    EditorRig r;
    Recorder rec;
    r.keys({"Down", "Right", "x", "Ctrl-W"});
    EDITTEXT("ab\r\ncd", 2, 10, 6, 29, rec.options());
    const std::vector<Call> want = {
        {kEditStart, 1, 0, 0}, {kEditIdle, 1, 0, 0},       {kEditIdle, 2, 0, 0},
        {kEditIdle, 2, 1, 0},  {kEditIdle, 2, 2, 0},       {kEditKeyChanged, 2, 2, 23},
    };
    EXPECT_EQ(rec.calls, want);
}

TEST(TextEditorCallback, NoIdleCallWhileKeysAreWaiting) {
    EditorRig r;
    Recorder rec;
    // All keys arrive in one read: the editor works through them before it idles again.
    r.term.then([] {
        for (char c : std::string("xyz")) machine().storeKey(static_cast<std::uint16_t>(c));
        machine().storeKey(23);
    }).wait(1000);
    EDITTEXT("", 2, 10, 6, 29, rec.options());
    int idles = 0;
    for (const Call& c : rec.calls) idles += c.mode == kEditIdle;
    EXPECT_EQ(idles, 1);
}

TEST(TextEditorCallback, KeysLeftToTheFunctionAndItsAnswers) {
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        std::vector<std::pair<int, int>> answers;
        bool saved;
        std::string text;
        std::vector<Call> keyCalls;
    };
    const Case cases[] = {
        {"Ctrl-W by default saves", {"x", "Ctrl-W"}, {}, true, "xab\r\ncd", {{2, 1, 1, 23}}},
        {"Esc by default abandons, mode 1 while unchanged", {"Esc"}, {}, false, "ab\r\ncd", {{1, 1, 0, 27}}},
        {"32 ignores Esc and the edit goes on", {"Esc", "x", "Ctrl-W"}, {{27, 32}}, true, "xab\r\ncd",
         {{1, 1, 0, 27}, {2, 1, 1, 23}}},
        {"27 abandons on Ctrl-W", {"x", "Ctrl-W"}, {{23, 27}}, false, "ab\r\ncd", {{2, 1, 1, 23}}},
        {"23 saves on any key", {"Right", "x", "Alt-X"}, {{301, 23}}, true, "axb\r\ncd", {{2, 1, 2, 301}}},
        {"an unused key does nothing by default", {"F2", "Alt-X", "Ctrl-W"}, {}, true, "ab\r\ncd",
         {{1, 1, 0, -1}, {1, 1, 0, 301}, {1, 1, 0, 23}}},
        {"an answer with no meaning does the default", {"Esc"}, {{27, 5}}, false, "ab\r\ncd", {{1, 1, 0, 27}}},
        {"Ctrl-End is the same key as Ctrl-W", {"Ctrl-End"}, {}, true, "ab\r\ncd", {{1, 1, 0, 23}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditorRig r;
        Recorder rec;
        rec.answers = c.answers;
        r.keys(c.keys);
        const TextEditResult res = EDITTEXT("ab\r\ncd", 2, 10, 6, 29, rec.options());
        EXPECT_EQ(res.saved, c.saved);
        EXPECT_EQ(res.text, c.text);
        EXPECT_EQ(rec.keyCalls(), c.keyCalls);
    }
}

TEST(TextEditorCallback, AnswersAtTheStartAndWhenIdleLeaveAtOnce) {
    for (int mode : {kEditStart, kEditIdle}) {
        EditorRig r;
        TextEditOptions o;
        o.keyFunc = [mode](int m, int, int) { return m == mode ? kEditAbandon : kEditDefault; };
        EXPECT_EQ(MEMOEDIT("abc", 2, 10, 6, 29, o), "abc");
    }
}

TEST(TextEditorCallback, ItsDrawingOutsideTheWindowStays) {
    EditorRig r;
    TextEditOptions o;
    o.keyFunc = [](int mode, int line, int col) {
        if (mode == kEditIdle) PRINT(7, 10, "[Line: " + std::to_string(line) + " Col: " + std::to_string(col + 1) + "]");
        return 0;
    };
    r.keys({"Down", "End"}).term.then([&] { EXPECT_EQ(r.text(7, 10, 16), "[Line: 2 Col: 3]"); });
    r.keys({"Esc"});
    EDITTEXT("ab\r\ncd", 2, 10, 6, 29, o);
}

TEST(TextEditorCallback, WithoutEditingTheTextNeverChangesAndEditKeysGoToTheFunction) {
    EditorRig r;
    Recorder rec;
    TextEditOptions o = rec.options();
    o.editing = false;
    r.keys({"x", "Enter", "Backspace", "Del", "Ctrl-Y", "Tab", "Down", "End", "Ctrl-W"});
    const TextEditResult res = EDITTEXT("ab\r\ncd", 2, 10, 6, 29, o);
    EXPECT_TRUE(res.saved);
    EXPECT_FALSE(res.changed);
    EXPECT_EQ(res.text, "ab\r\ncd");
    const std::vector<Call> want = {{1, 1, 0, 'x'}, {1, 1, 0, 13}, {1, 1, 0, 8}, {1, 1, 0, 7},
                                    {1, 1, 0, 25},  {1, 1, 0, 9},  {1, 2, 2, 23}};
    EXPECT_EQ(rec.keyCalls(), want);
}

} // namespace
} // namespace qx
