#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <cstring>
#include <map>
#include <numeric>
#include <random>
#include <set>

#include "dos_rig.h"
#include "platform/dos/dir_naming.h"

namespace qx {
namespace {

using testing::DosRig;

// ---- naming a directory: the fast path against the rules in their plainest form

// Names seen before keep their DOS names; new names, in sorted order, take their own 8.3 form
// unless it is taken already, and the rest get aliases in sorted order.
std::map<std::string, std::string> modelNames(const std::vector<std::string>& hosts,
                                              const std::map<std::string, std::string>& before) {
    std::set<std::string> taken;
    std::map<std::string, std::string> out;
    std::vector<std::string> fresh;
    // Kept names are all gathered before a new one is placed, so a new file cannot take a DOS name
    // that an older one still holds.
    for (const auto& h : hosts) {
        if (const auto it = before.find(h); it != before.end()) {
            out[h] = it->second;
            taken.insert(it->second);
        } else {
            fresh.push_back(h);
        }
    }
    std::sort(fresh.begin(), fresh.end());
    std::vector<std::string> needAlias;
    for (const auto& h : fresh) {
        const auto plain = dos::plainName(h);
        // insert succeeds only for the first to claim a form. Of README.TXT, Readme.txt and
        // readme.TXT, the first in byte order gets README.TXT and the others need aliases.
        if (plain && taken.insert(*plain).second) out[h] = *plain;
        else needAlias.push_back(h);
    }
    // taken is captured by reference, so each alias added below is seen when the next one is made.
    const dos::TakenTest isTaken = [&taken](const std::string& n) { return taken.count(n) != 0; };
    for (const auto& h : needAlias) {
        out[h] = dos::makeAlias(h, isTaken);
        taken.insert(out[h]);
    }
    return out;
}

// Names a directory's entries the way a reading does, in the order given.
std::map<std::string, std::string> namesRead(const std::vector<std::string>& hosts, const dos::DirListing* before,
                                             dos::DirListing& out) {
    // The order of steps matters: the names are added first, then out.entries is filled in the
    // same order, and only then can finish be given those entries.
    dos::DirNaming naming(out, before);
    for (const auto& h : hosts) naming.add(h);
    std::vector<host::fs::DirEntry> entries;
    for (const auto& h : hosts) entries.push_back({h, host::fs::FileType::Regular});
    out.entries = host::fs::DirEntries(std::move(entries));
    naming.finish(out.entries.all());
    std::map<std::string, std::string> names;
    for (std::size_t i = 0; i < hosts.size(); ++i) {
        names[hosts[i]] = out.dosName(i);
        // Each DOS name must lead back to its own entry, which fails if two entries share one.
        EXPECT_EQ(out.findDos(out.dosName(i)), i) << hosts[i];
    }
    return names;
}

// Many names of one group of similar long names (which get hashed aliases), a few of them
// sharing the first hashed forms, plain names that look like hashed aliases, 8.3 names that
// differ in case only, small families and names that are not ASCII.
std::vector<std::string> crowdedDirectory(std::mt19937& rng) {
    std::vector<std::string> names;
    char buf[64];
    for (int i = 0; i < 5000; ++i) {
        std::snprintf(buf, sizeof buf, "report%05d.txt", i);
        names.push_back(buf);
    }
    // Fifteen more whose whole-name hash shares its last four hex digits: after the family's
    // ~1 to ~4, the hashed ~1 to ~9 run out.
    std::map<std::uint32_t, std::vector<std::string>> byStem;
    for (int i = 0;; ++i) {
        std::snprintf(buf, sizeof buf, "research-%07d.txt", i);
        auto& same = byStem[dos::aliasParts(buf).hash & 0xFFFF];
        same.push_back(buf);
        if (same.size() == 15) {
            names.insert(names.end(), same.begin(), same.end());
            break;
        }
    }
    // Names that share their first 16, 32 and 48 bytes, some of them ending there.
    for (int i = 0; i < 300; ++i) {
        std::snprintf(buf, sizeof buf, "the same long beginning of names, number %03d.txt", i);
        names.push_back(buf);
        names.push_back(std::string(buf).substr(0, 16 + i % 40));
    }
    for (int i = 0; i < 300; ++i) {
        std::snprintf(buf, sizeof buf, "re%04X~%d.txt", static_cast<unsigned>(rng() & 0xFFFF), 1 + static_cast<int>(rng() % 3));
        names.push_back(buf);
    }
    for (const char* n : {"Readme.txt", "README.TXT", "readme.TXT", "longfile one.txt", "longfile two.txt",
                          "caf\xC3\xA9.txt", ".hidden", "NOEXT", "a.b.c"})
        names.push_back(n);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::shuffle(names.begin(), names.end(), rng);
    return names;
}

TEST(DirNaming, GivesTheNamesOfTheSortedOrderRules) {
    std::mt19937 rng(12);
    const std::vector<std::string> first = crowdedDirectory(rng);
    dos::DirListing one;
    const auto named = namesRead(first, nullptr, one);
    EXPECT_EQ(named, modelNames(first, {}));
    // The entries in the order of their DOS names: the 11-character forms' bytes compared.
    std::vector<std::uint32_t> order(first.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&one](std::uint32_t a, std::uint32_t b) {
        return std::memcmp(one.fcbNames[a].data(), one.fcbNames[b].data(), 11) < 0;
    });
    EXPECT_EQ(one.nameOrder(), order);

    // A second reading: some names gone, some new, one of them sharing an 8.3 form kept.
    std::vector<std::string> second(first.begin() + 400, first.end());
    char buf[64];
    for (int i = 0; i < 700; ++i) {
        std::snprintf(buf, sizeof buf, "report-new%04d.txt", i);
        second.push_back(buf);
    }
    second.push_back("rEADME.txt");
    std::shuffle(second.begin(), second.end(), rng);
    std::map<std::string, std::string> kept;
    for (const auto& h : second)
        if (named.count(h)) kept[h] = named.at(h);
    dos::DirListing two;
    EXPECT_EQ(namesRead(second, &one, two), modelNames(second, kept));
}

// ---- listings see what other programs change

struct Seen {
    // No attribute byte is -1, so a default Seen cannot pass for a delivered entry.
    int attribute = -1;
    std::uint32_t size = 0;
    std::uint16_t date = 0, time = 0;
    bool operator==(const Seen&) const = default;
};

std::map<std::string, Seen> listed(Dos& d, const std::string& mask) {
    std::map<std::string, Seen> out;
    const std::uint32_t dta = d.dta().linear();
    Machine& m = d.machine();
    for (std::uint16_t e = d.findFirst(mask, 0x16); e == 0; e = d.findNext()) {
        std::string name;
        for (std::uint32_t i = 30; m.rb(dta + i) != 0 && i < 43; ++i) name.push_back(static_cast<char>(m.rb(dta + i)));
        out[name] = Seen{m.rb(dta + 21), m.rd(dta + 26), m.rw(dta + 24), m.rw(dta + 22)};
    }
    return out;
}

TEST(DosListing, ASearchSeesWhatAnotherProgramChangedSinceTheLast) {
    struct Case {
        const char* what;
        std::function<void(testing::TempTree&)> change;
        std::function<void(const std::map<std::string, Seen>&)> check;
    };
    // Each case makes one change on the host and checks its effect. Appending to a file, changing
    // its mode or writing through another link leaves the directory's own time alone, so watching
    // only the directory would miss these. In the rename case the sum is 0 + 2 * 1 = 2 only when
    // the old name is gone and the new one is present.
    const std::vector<Case> cases = {
        {"appended to", [](auto& t) { std::ofstream(t.path("c/SUB/DATA.TXT"), std::ios::app) << "more"; },
         [](const auto& l) { EXPECT_EQ(l.at("DATA.TXT").size, 9u); }},
        {"made read-only", [](auto& t) { t.chmod("c/SUB/DATA.TXT", 0444); },
         [](const auto& l) { EXPECT_EQ(l.at("DATA.TXT").attribute, 0x21); }},
        {"given another date", [](auto& t) { t.touch("c/SUB/DATA.TXT", 1999, 12, 31, 23, 0, 0); },
         [](const auto& l) { EXPECT_EQ(l.at("DATA.TXT").date, ((1999 - 1980) << 9) | (12 << 5) | 31); }},
        {"written through its second link",
         [](auto& t) { std::ofstream(t.path("c/ELSE/SAME.TXT"), std::ios::app) << "via the other name"; },
         [](const auto& l) { EXPECT_EQ(l.at("TWICE.TXT").size, 22u); }},
        {"written where a link points",
         [](auto& t) { std::ofstream(t.path("c/ELSE/TARGET.TXT"), std::ios::app) << "longer"; },
         [](const auto& l) { EXPECT_EQ(l.at("LINKED.TXT").size, 12u); }},
        {"made", [](auto& t) { t.write("c/SUB/NEW.TXT", "x"); },
         [](const auto& l) { EXPECT_EQ(l.count("NEW.TXT"), 1u); }},
        {"removed", [](auto& t) { ::unlink(t.path("c/SUB/DATA.TXT").c_str()); },
         [](const auto& l) { EXPECT_EQ(l.count("DATA.TXT"), 0u); }},
        {"in a directory put in the place of the one read",
         [](auto& t) {
             // The path stays the same but now leads to another directory, so nothing learned
             // about the old one may be reused.
             std::filesystem::rename(t.path("c/SUB"), t.path("c/OLD"));
             t.mkdir("c/SUB");
             t.write("c/SUB/DATA.TXT", "much longer now");
         },
         [](const auto& l) { EXPECT_EQ(l.at("DATA.TXT").size, 15u); }},
        {"renamed", [](auto& t) { ::rename(t.path("c/SUB/DATA.TXT").c_str(), t.path("c/SUB/MOVED.TXT").c_str()); },
         [](const auto& l) { EXPECT_EQ(l.count("DATA.TXT") + 2 * l.count("MOVED.TXT"), 2u); }},
    };
    for (const auto& c : cases) {
        DosRig r;
        r.tree.mkdir("c/SUB");
        r.tree.mkdir("c/ELSE");
        r.tree.write("c/SUB/DATA.TXT", "hello");
        r.tree.write("c/ELSE/TARGET.TXT", "target");
        r.tree.write("c/SUB/TWICE.TXT", "same");
        ::link(r.tree.path("c/SUB/TWICE.TXT").c_str(), r.tree.path("c/ELSE/SAME.TXT").c_str());
        ::symlink(r.tree.path("c/ELSE/TARGET.TXT").c_str(), r.tree.path("c/SUB/LINKED.TXT").c_str());
        for (int i = 0; i < 40; ++i) r.tree.write("c/SUB/F" + std::to_string(i) + ".TXT", "f");
        const auto before = listed(r.dos(), "C:\\SUB\\*.*");
        ASSERT_EQ(before.at("DATA.TXT").size, 5u) << c.what;
        EXPECT_EQ(listed(r.dos(), "C:\\SUB\\*.*"), before) << c.what; // read again, unchanged
        c.change(r.tree);
        const auto after = listed(r.dos(), "C:\\SUB\\*.*");
        // The check functions do not know which case they belong to; the trace adds its name to
        // their failures.
        SCOPED_TRACE(c.what);
        c.check(after);
    }
}

// A search for one name without wildcards finds what a search of the whole directory finds,
// and names it alone, without reading the directory, where the name decides its entry.
TEST(DosListing, ASearchForOneNameFindsItWithoutReadingTheDirectory) {
    struct Case {
        const char* name;
        std::uint16_t attributes;
        bool found;
        bool reads; // the name alone does not decide: the directory is read
    };
    const Case cases[] = {
        {"SH", 0x27, true, false},      {"sh", 0, true, false},     {"RO.TXT", 0x27, true, false},
        {"SUB", 0, false, false},       {"SUB", 0x10, true, false}, {"NONE.TXT", 0x27, false, false},
        {"ALONGN~1.TXT", 0x27, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DosRig r;
        r.tree.mkdir("c/BIN");
        r.tree.mkdir("c/BIN/sub");
        r.tree.write("c/BIN/sh", "shell");
        r.tree.write("c/BIN/Ro.txt", "ro");
        r.tree.chmod("c/BIN/Ro.txt", 0444);
        r.tree.write("c/BIN/a long name.txt", "long");
        for (int i = 0; i < 300; ++i) r.tree.write("c/BIN/tool-number-" + std::to_string(i), "");
        const std::size_t before = r.dos().directoryReadings();
        const std::uint16_t e = r.dos().findFirst(std::string("C:\\BIN\\") + c.name, c.attributes);
        EXPECT_EQ(r.dos().directoryReadings() - before, c.reads ? 1u : 0u);
        ASSERT_EQ(e == 0, c.found);
        if (!c.found) continue;
        const std::uint32_t dta = r.dos().dta().linear();
        std::string name;
        for (std::uint32_t i = 30; r.m.rb(dta + i) != 0 && i < 43; ++i) name.push_back(static_cast<char>(r.m.rb(dta + i)));
        const Seen seen{r.m.rb(dta + 21), r.m.rd(dta + 26), r.m.rw(dta + 24), r.m.rw(dta + 22)};
        EXPECT_EQ(r.dos().findNext(), 18);
        EXPECT_EQ(seen, listed(r.dos(), "C:\\BIN\\*.*").at(name)) << "as the whole directory gives it";
    }
}

// A large directory's reading let go keeps every DOS name given: a later reading gives the old
// entries the names they had, even where names that came meanwhile would take them first.
TEST(DosListing, ALargeListingLetGoKeepsTheNamesGiven) {
    DosRig r;
    r.tree.mkdir("c/BIG");
    char name[64];
    for (int i = 0; i < 10'000; ++i) {
        std::snprintf(name, sizeof name, i % 2 ? "c/BIG/f%05d.txt" : "c/BIG/a long name %05d.text", i);
        r.tree.write(name, "");
    }
    // Long names whose aliases are quickly looked for as plain names (one letter to spell).
    for (int i = 0; i < 3; ++i) r.tree.write("c/BIG/123456789-" + std::to_string(i) + ".x", "");
    const auto before = listed(r.dos(), "C:\\BIG\\*.*");
    ASSERT_EQ(before.size(), 10'005u);
    ASSERT_EQ(before.count("123456~1.X"), 1u);
    ASSERT_EQ(before.count("F00001.TXT"), 1u);
    ASSERT_EQ(before.count("ALONGN~1.TEX") + before.count("ALONGN~2.TEX"), 2u);
    std::map<std::string, std::string> hostOf; // DOS name -> host name, as first given
    for (const auto& [dos, seen] : before) {
        if (dos == "." || dos == "..") continue;
        const auto host = r.dos().hostPathOf("C:\\BIG\\" + dos);
        ASSERT_TRUE(host) << dos;
        hostOf[dos] = *host;
    }
    r.dos().letGoOfLargeDirectories();
    // Newcomers that sort first: a capital spelling of a plain name, long names, and a plain
    // name spelled as an alias given before.
    r.tree.write("c/BIG/F00001.TXT", "");
    r.tree.write("c/BIG/a long name.text", "");
    r.tree.write("c/BIG/a long name 0.text", "");
    r.tree.write("c/BIG/alongn~1.tex", "");
    r.tree.write("c/BIG/123456~1.x", "");
    const std::size_t readings = r.dos().directoryReadings();
    // Asked for by its host name first, a newcomer does not take an alias given before.
    EXPECT_NE(r.dos().dosPathOf(r.tree.path("c/BIG/123456~1.x")), "C:\\BIG\\123456~1.X");
    // Looked up one by one, then listed: every name still names the file it named.
    for (const auto& [dos, host] : hostOf) ASSERT_EQ(r.dos().hostPathOf("C:\\BIG\\" + dos), host) << dos;
    const auto after = listed(r.dos(), "C:\\BIG\\*.*");
    EXPECT_EQ(r.dos().directoryReadings(), readings + 1) << "read again once";
    EXPECT_EQ(after.size(), before.size() + 5);
    for (const auto& [dos, host] : hostOf) EXPECT_EQ(r.dos().hostPathOf("C:\\BIG\\" + dos), host) << dos;
    EXPECT_EQ(hostOf["F00001.TXT"], r.tree.path("c/BIG/f00001.txt"));
}

TEST(DosListing, HashedAliasesOfACrowdedDirectoryReachTheirFiles) {
    DosRig r;
    r.tree.mkdir("c/BIG");
    char name[64];
    for (int i = 0; i < 2500; ++i) {
        std::snprintf(name, sizeof name, "measurement-%05d.dat", i);
        // Each file contains its own host name, so its contents tell which file an alias reached.
        r.tree.write(std::string("c/BIG/") + name, name);
    }
    const auto l = listed(r.dos(), "C:\\BIG\\*.*");
    ASSERT_EQ(l.size(), 2502u); // with "." and ".."
    int hashed = 0;
    for (const auto& [dos, seen] : l) {
        // Names beginning with "MEASUR~" are the simply numbered aliases; the rest have the hashed
        // form.
        if (dos == "." || dos == ".." || dos.rfind("MEASUR~", 0) == 0) continue;
        ++hashed;
        const DosResult o = r.dos().open("C:\\BIG\\" + dos, 0);
        ASSERT_TRUE(o.ok()) << dos;
        // Reading one byte less than the zeroed buffer holds leaves a terminator for the string
        // made below.
        char buf[64] = {};
        r.dos().read(static_cast<int>(o.value), buf, sizeof buf - 1);
        r.dos().close(static_cast<int>(o.value));
        const std::string host(buf);
        EXPECT_EQ(seen.size, host.size()) << dos;
        EXPECT_EQ(r.dos().dosPathOf(r.tree.path("c/BIG/" + host)).value_or(""), "C:\\BIG\\" + dos);
        if (hashed == 200) break;
    }
    // Fails if the loop ran out of entries before it had checked 200 hashed names.
    EXPECT_EQ(hashed, 200);
}

} // namespace
} // namespace qx
