#include <gtest/gtest.h>

#include <string_view>

#include "hex_digits.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/drive_map.h"

namespace qx::dos {
namespace {

TEST(DosNames, PlainNamesAreUpperCased83Names) {
    struct Case { const char* host; const char* dos; };
    const Case cases[] = {
        {"readme.txt", "README.TXT"}, {"Quillox.dat", "QUILLOX.DAT"}, {"ABCDEFGH.IJK", "ABCDEFGH.IJK"},
        {"thetemp.bat", "THETEMP.BAT"}, {"NOEXT", "NOEXT"}, {"a~1", "A~1"},
        {"a.b.c", nullptr}, {"longfilename.txt", nullptr}, {".bashrc", nullptr}, {"NAME.", nullptr},
        {"caf\xC3\xA9.txt", nullptr}, {"a b.txt", nullptr}, {"x.abcd", nullptr}, {"a+b", nullptr}, {"", nullptr},
    };
    for (const auto& c : cases) {
        const auto got = plainName(c.host);
        if (c.dos) EXPECT_EQ(got.value_or("(none)"), c.dos) << c.host;
        else EXPECT_FALSE(got) << c.host;
    }
}

TEST(DosNames, AliasesNumberOnAndThenHash) {
    std::unordered_set<std::string> names;
    const TakenTest taken = [&names](const std::string& n) { return names.count(n) != 0; };
    EXPECT_EQ(makeAlias("longfile one.txt", taken), "LONGFI~1.TXT");
    names.insert("LONGFI~1.TXT");
    EXPECT_EQ(makeAlias("longfile two.txt", taken), "LONGFI~2.TXT");
    EXPECT_EQ(makeAlias(".bashrc", {}), "BASHRC~1");
    EXPECT_EQ(makeAlias("caf\xC3\xA9.text", {}), "CAF_~1.TEX"); // one "_" per character
    EXPECT_EQ(makeAlias("a+b=c.tar.gz", {}), "A_B_CT~1.GZ"); // inner dots go, as blanks do
    EXPECT_EQ(makeAlias("...", {}), "_~1");
    for (int n = 2; n <= 4; ++n) names.insert("LONGFI~" + std::to_string(n) + ".TXT");
    const std::string hashed = makeAlias("longfile five.txt", taken);
    // "LO", four hexadecimal digits, "~", a digit from 1 to 9, ".TXT"
    const std::string_view h = hashed;
    EXPECT_TRUE(h.size() == 12 && h.substr(0, 2) == "LO" && qx::testing::upperHexDigits(h.substr(2, 4)) && h[6] == '~' &&
                h[7] >= '1' && h[7] <= '9' && h.substr(8) == ".TXT")
        << hashed;
    EXPECT_EQ(makeAlias("longfile five.txt", taken), hashed); // the same name, the same alias
    names.insert(hashed);
    EXPECT_NE(makeAlias("longfile five.txt", taken), hashed);

    // Once a family's ~1 to ~4 are known taken, the next name goes straight to a hashed form.
    FullAliasFamilies full;
    makeAlias("longfile six.txt", taken, &full);
    EXPECT_EQ(full.count("LONGFI.TXT"), 1u);
    names.erase("LONGFI~3.TXT");
    EXPECT_NE(makeAlias("longfile seven.txt", taken, &full), "LONGFI~3.TXT");
    EXPECT_EQ(makeAlias("longfile seven.txt", taken), "LONGFI~3.TXT");
}

// An alias of makeAlias's forms is kept as a number that makes it again from the name: each
// form makeAlias can reach (counted, hashed by the name's own hash or a salted one, on a base
// that is cut short for a long number), and nothing for an alias of another form.
TEST(DosNames, AnAliasKeptAsANumberIsMadeAgainFromTheName) {
    struct Case {
        const char* host;
        int candidate; // makeAlias's candidate to stop at (1 = the first), or 0 for `alias`
        const char* alias;
    };
    const Case cases[] = {
        {"longfile one.txt", 1, nullptr},   {"longfile one.txt", 3, nullptr}, {"longfile one.txt", 5, nullptr},
        {"longfile one.txt", 40, nullptr},  {"longfile one.txt", 600, nullptr}, {"longfile one.txt", 700, nullptr},
        {"x.y.z", 2, nullptr},              {"...", 7, nullptr},              {"caf\xC3\xA9.text", 30, nullptr},
        {"longfile one.txt", 0, "LONGFIL~.TXT"}, {"longfile one.txt", 0, "LONGFI~0.TXT"},
        {"longfile one.txt", 0, "OTHERN~1.TXT"}, {"longfile one.txt", 0, "LONGFI~1.TEX"},
    };
    for (const Case& c : cases) {
        std::string alias = c.alias ? c.alias : "";
        if (!c.alias) {
            int tried = 0;
            alias = makeAlias(c.host, [&](const std::string&) { return ++tried < c.candidate; });
        }
        FcbName fcb{};
        fcb.fill(' ');
        const std::size_t dot = alias.find('.');
        for (std::size_t i = 0; i < std::min<std::size_t>(dot, alias.size()); ++i) fcb[i] = alias[i];
        if (dot != std::string::npos)
            for (std::size_t i = dot + 1; i < alias.size(); ++i) fcb[8 + i - dot - 1] = alias[i];
        const AliasParts parts = aliasParts(c.host);
        const auto code = aliasCode(c.host, parts, fcb);
        if (!c.alias) {
            ASSERT_TRUE(code) << c.host << " " << alias;
            EXPECT_EQ(fromFcb(aliasOfCode(c.host, parts, *code)), alias) << c.host;
        } else {
            EXPECT_FALSE(code) << c.host << " " << alias;
        }
    }
}

TEST(DosNames, WildcardsMatchAsDirectorySearchesDo) {
    struct Case { const char* pattern; const char* name; bool match; };
    const Case cases[] = {
        {"*.*", "FOO.TXT", true}, {"*.*", "FOO", true},      {"*.TXT", "FOO.TXT", true},
        {"*.TXT", "FOO.BAT", false}, {"*", "FOO", true},       {"*", "FOO.TXT", false},
        {"F?O.*", "FOO.C", true},  {"F?O.*", "FXXO.C", false}, {"??", "A", true},
        {"*.T*", "X.TXT", true},   {"*.*", ".", true},         {"*.*", "..", true},
        {"FOO", "FOO.TXT", false}, {"foo.txt", "FOO.TXT", true}, {"LONGFI~1.*", "LONGFI~1.TXT", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fcbMatches(toFcb(c.pattern), toFcb(c.name)), c.match) << c.pattern << " " << c.name;
}

TEST(DriveMap, ParsesLettersAndFallsBackToTheRoot) {
    const DriveMap m = DriveMap::parse("C=/, d = /mnt/usb ,A=/media/floppy,bogus,1=/x,E=relative");
    EXPECT_TRUE(m.mapped(0));
    EXPECT_TRUE(m.mapped(2));
    EXPECT_TRUE(m.mapped(3));
    EXPECT_FALSE(m.mapped(4));
    EXPECT_FALSE(m.mapped(1));
    EXPECT_EQ(m.root(3), "/mnt/usb");
    EXPECT_EQ(m.driveOf("/mnt/usb/x/y"), 3);
    EXPECT_EQ(m.driveOf("/mnt/usbother"), 2);
    EXPECT_EQ(m.driveOf("/media/floppy"), 0);

    for (const char* bad : {"", "nonsense", "Q=relative"}) {
        const DriveMap d = DriveMap::parse(bad);
        EXPECT_TRUE(d.mapped(2)) << bad;
        EXPECT_EQ(d.root(2), "/") << bad;
    }
}

} // namespace
} // namespace qx::dos

#include "platform/dos/index_table.h"

namespace qx {
namespace {

// Keys whose hashes mostly collide, so finding, filing and growing walk long runs of slots.
struct CollidingKeys {
    using Key = int;
    struct Slot {
        int key = 0;
        std::uint32_t index = dos::kNoEntry;
    };
    static std::uint64_t hash(int key) { return static_cast<std::uint64_t>(key % 3); }
    static Slot slot(int key, std::uint64_t, std::uint32_t index) { return {key, index}; }
    static std::uint64_t hashOf(const Slot& s) { return hash(s.key); }
    bool holds(const Slot& s, int key, std::uint64_t) const { return s.key == key; }
};

TEST(IndexTable, FindsFilesAndReplacesThroughGrowth) {
    dos::IndexTable<CollidingKeys> table;
    for (std::uint32_t k = 0; k < 200; ++k) EXPECT_EQ(table.insert(static_cast<int>(k) * 7, k), k);
    EXPECT_EQ(table.insert(14, 999), 2u); // filed already: the one there stays
    for (std::uint32_t k = 0; k < 200; ++k) EXPECT_EQ(table.find(static_cast<int>(k) * 7), k);
    EXPECT_EQ(table.find(8), dos::kNoEntry);
    EXPECT_EQ(table.replace(21, 500), 3u);
    EXPECT_EQ(table.find(21), 500u);
    EXPECT_EQ(table.replace(22, 501), dos::kNoEntry); // not filed before: now it is
    EXPECT_EQ(table.find(22), 501u);
}

} // namespace
} // namespace qx
