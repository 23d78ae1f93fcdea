#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>

#include "dos_rig.h"

namespace qx {
namespace {

using testing::DosRig;

std::string readAll(Dos& d, int handle) {
    std::string out;
    char buf[100];
    for (;;) {
        const DosResult r = d.read(handle, buf, sizeof buf);
        if (!r.ok() || r.value == 0) return out;
        out.append(buf, r.value);
    }
}

int openOk(Dos& d, std::string_view path, std::uint8_t mode = 0) {
    const DosResult r = d.open(path, mode);
    EXPECT_TRUE(r.ok()) << path << " error " << r.error;
    return static_cast<int>(r.value);
}

// Every DOS name a search of the mask delivers, with its attribute.
std::map<std::string, int> listing(Dos& d, const std::string& mask, std::uint16_t attributes) {
    std::map<std::string, int> out;
    const std::uint32_t dta = d.dta().linear();
    for (std::uint16_t e = d.findFirst(mask, attributes); e == 0; e = d.findNext()) {
        std::string name;
        for (std::uint32_t i = 30; d.machine().rb(dta + i) != 0; ++i) name.push_back(static_cast<char>(d.machine().rb(dta + i)));
        out[name] = d.machine().rb(dta + 21);
    }
    return out;
}

TEST(DosFiles, HandlesStartAtFiveAndRunOut) {
    DosRig r;
    r.tree.write("c/A.TXT", "hello");
    std::vector<int> handles;
    for (;;) {
        const DosResult o = r.dos().open("C:\\A.TXT", 0);
        if (!o.ok()) {
            EXPECT_EQ(o.error, doserr::kTooManyOpenFiles);
            break;
        }
        handles.push_back(static_cast<int>(o.value));
    }
    ASSERT_EQ(handles.size(), 15u);
    EXPECT_EQ(handles.front(), 5);
    EXPECT_EQ(handles.back(), 19);
    EXPECT_EQ(r.dos().close(7), 0);
    EXPECT_EQ(r.dos().open("C:\\A.TXT", 0).value, 7u); // the lowest free handle again
    EXPECT_EQ(r.dos().close(7), 0);
    EXPECT_EQ(r.dos().close(7), doserr::kInvalidHandle);
    EXPECT_EQ(r.dos().read(42, nullptr, 1).error, doserr::kInvalidHandle);
}

TEST(DosFiles, ReadWriteSeekAndTruncate) {
    DosRig r;
    Dos& d = r.dos();
    const DosResult c = d.create("C:\\NOTES.TXT", 0);
    ASSERT_TRUE(c.ok());
    const int h = static_cast<int>(c.value);
    EXPECT_EQ(d.write(h, "abcdef", 6).value, 6u);
    EXPECT_EQ(d.seek(h, 0, 1).value, 6u);
    EXPECT_EQ(d.seek(h, -2, 2).value, 4u);
    EXPECT_EQ(d.write(h, "XY", 2).value, 2u);
    EXPECT_EQ(d.seek(h, 2, 0).value, 2u);
    EXPECT_EQ(d.write(h, "", 0).error, 0); // writing nothing cuts the file here
    EXPECT_EQ(d.seek(h, -1, 0).error, doserr::kSeekError);
    EXPECT_EQ(d.seek(h, 0, 3).error, doserr::kInvalidFunction);
    d.seek(h, 0, 0);
    EXPECT_EQ(readAll(d, h), "ab");
    d.close(h);
    EXPECT_EQ(r.tree.read("c/NOTES.TXT"), "ab");

    // A read-only handle refuses writes, a write-only one reads.
    const int ro = openOk(d, "C:\\NOTES.TXT", 0);
    EXPECT_EQ(d.write(ro, "x", 1).error, doserr::kAccessDenied);
    const int wo = openOk(d, "C:\\NOTES.TXT", 1);
    char b;
    EXPECT_EQ(d.read(wo, &b, 1).error, doserr::kAccessDenied);
    EXPECT_EQ(d.open("C:\\NOTES.TXT", 3).error, doserr::kInvalidAccess);
}

TEST(DosFiles, WritesThroughOneHandleShowThroughAnother) {
    DosRig r;
    r.tree.write("c/LOG.TXT", std::string(100000, 'a'));
    Dos& d = r.dos();
    const int reader = openOk(d, "C:\\LOG.TXT", 0);
    char buf[4];
    d.read(reader, buf, 4); // the reader now holds a buffer of the file
    const int writer = openOk(d, "C:\\LOG.TXT", 2);
    d.seek(writer, 4, 0);
    d.write(writer, "ZZZZ", 4);
    d.read(reader, buf, 4);
    EXPECT_EQ(std::string(buf, 4), "ZZZZ");
}

TEST(DosFiles, AliasesReachTheRightHostFiles) {
    DosRig r;
    r.tree.write("c/longfile one.txt", "one");
    r.tree.write("c/longfile two.txt", "two");
    Dos& d = r.dos();
    const auto names = listing(d, "C:\\*.*", 0);
    ASSERT_TRUE(names.count("LONGFI~1.TXT"));
    ASSERT_TRUE(names.count("LONGFI~2.TXT"));

    int h = openOk(d, "C:\\LONGFI~2.TXT");
    EXPECT_EQ(readAll(d, h), "two");
    d.close(h);
    h = openOk(d, "c:\\longfi~1.txt"); // aliases ignore case too
    EXPECT_EQ(readAll(d, h), "one");
    d.close(h);

    // A new similar name takes a fresh number; the old aliases stay as they were.
    r.tree.write("c/longfile a.txt", "a");
    EXPECT_EQ(d.hostPathOf("C:\\LONGFI~2.TXT").value(), r.tree.path("c/longfile two.txt"));
    EXPECT_EQ(d.hostPathOf("C:\\LONGFI~3.TXT").value(), r.tree.path("c/longfile a.txt"));

    EXPECT_EQ(d.rename("C:\\LONGFI~1.TXT", "C:\\Short.txt"), 0);
    EXPECT_FALSE(r.tree.exists("c/longfile one.txt"));
    EXPECT_EQ(r.tree.read("c/Short.txt"), "one");
    EXPECT_EQ(d.remove("C:\\LONGFI~2.TXT"), 0);
    EXPECT_FALSE(r.tree.exists("c/longfile two.txt"));
    EXPECT_TRUE(r.tree.exists("c/longfile a.txt"));
    // Host names work too, where a caller has them.
    EXPECT_TRUE(d.open("C:\\longfile a.txt", 0).ok());
}

TEST(DosFiles, LookupIgnoresCaseAndCreationKeepsTheCallersCase) {
    DosRig r;
    r.tree.write("c/Quillox.dat", "menu");
    Dos& d = r.dos();
    for (const char* name : {"C:\\quillox.dat", "C:\\QUILLOX.DAT", "quillox.DAT"}) {
        const int h = openOk(d, name);
        EXPECT_EQ(readAll(d, h), "menu") << name;
        d.close(h);
    }
    const DosResult c = d.create("C:\\quillox.dat", 0); // the same file, truncated
    ASSERT_TRUE(c.ok());
    d.close(static_cast<int>(c.value));
    EXPECT_EQ(r.tree.read("c/Quillox.dat"), "");
    EXPECT_FALSE(r.tree.exists("c/quillox.dat"));

    d.close(static_cast<int>(d.create("C:\\HOME\\NewFile.Txt", 0).value));
    EXPECT_TRUE(r.tree.exists("c/HOME/NewFile.Txt"));
    EXPECT_EQ(listing(d, "C:\\HOME\\*.*", 0).count("NEWFILE.TXT"), 1u);
}

TEST(DosFiles, HostNamesDifferingInCaseGetDistinctDosNames) {
    DosRig r;
    r.tree.write("c/Data.txt", "upper");
    r.tree.write("c/data.txt", "lower");
    r.tree.write("c/caf\xC3\xA9.txt", "accent");
    Dos& d = r.dos();
    const auto names = listing(d, "C:\\*.*", 0);
    ASSERT_TRUE(names.count("DATA.TXT"));
    ASSERT_TRUE(names.count("DATA~1.TXT"));
    std::set<std::string> contents;
    for (const char* n : {"C:\\DATA.TXT", "C:\\DATA~1.TXT"}) {
        const int h = openOk(d, n);
        contents.insert(readAll(d, h));
        d.close(h);
    }
    EXPECT_EQ(contents, (std::set<std::string>{"upper", "lower"}));
    ASSERT_TRUE(names.count("CAF_~1.TXT"));
    const int h = openOk(d, "C:\\CAF_~1.TXT");
    EXPECT_EQ(readAll(d, h), "accent");
}

TEST(DosFiles, AttributesComeFromTheHostEntry) {
    DosRig r;
    r.tree.write("c/PLAIN.TXT", "x");
    r.tree.write("c/LOCKED.TXT", "x");
    r.tree.chmod("c/LOCKED.TXT", 0444);
    r.tree.write("c/.hidden", "x");
    r.tree.mkdir("c/SUB");
    ASSERT_EQ(::mkfifo(r.tree.path("c/PIPE").c_str(), 0644), 0);
    Dos& d = r.dos();
    EXPECT_EQ(d.attributes("C:\\PLAIN.TXT").value, 0x20u);
    EXPECT_EQ(d.attributes("C:\\LOCKED.TXT").value, 0x21u);
    EXPECT_EQ(d.attributes("C:\\HIDDEN~1").value, 0x22u);
    EXPECT_EQ(d.attributes("C:\\SUB").value, 0x10u);
    EXPECT_EQ(d.attributes("C:\\PIPE").value, 0x04u);
    EXPECT_EQ(d.attributes("C:\\").value, 0x10u);

    // A pipe is never opened (a reader would wait for a writer); read-only holds even for root.
    EXPECT_EQ(d.open("C:\\PIPE", 0).error, doserr::kAccessDenied);
    EXPECT_EQ(d.open("C:\\SUB", 0).error, doserr::kAccessDenied);
    EXPECT_EQ(d.open("C:\\LOCKED.TXT", 2).error, doserr::kAccessDenied);
    EXPECT_TRUE(d.open("C:\\LOCKED.TXT", 0).ok());
    EXPECT_EQ(d.create("C:\\LOCKED.TXT", 0).error, doserr::kAccessDenied);
    EXPECT_EQ(d.remove("C:\\LOCKED.TXT"), doserr::kAccessDenied);
    EXPECT_EQ(d.remove("C:\\SUB"), doserr::kAccessDenied);

    const DosResult ro = d.create("C:\\MADE.TXT", 0x01); // created read-only, yet writable now
    ASSERT_TRUE(ro.ok());
    EXPECT_EQ(d.write(static_cast<int>(ro.value), "ok", 2).value, 2u);
    EXPECT_EQ(d.attributes("C:\\MADE.TXT").value, 0x21u);
    EXPECT_EQ(d.create("C:\\VOL", 0x08).error, doserr::kAccessDenied);
}

TEST(DosFiles, MissingNamesAndPathsGiveTheirErrors) {
    DosRig r;
    Dos& d = r.dos();
    EXPECT_EQ(d.open("C:\\NONE.TXT", 0).error, doserr::kFileNotFound);
    EXPECT_EQ(d.open("C:\\NODIR\\NONE.TXT", 0).error, doserr::kPathNotFound);
    EXPECT_EQ(d.create("C:\\NODIR\\NEW.TXT", 0).error, doserr::kPathNotFound);
    EXPECT_EQ(d.open("Q:\\X", 0).error, doserr::kPathNotFound);
    EXPECT_EQ(d.open("", 0).error, doserr::kPathNotFound);
    EXPECT_EQ(d.remove("C:\\*.TXT"), doserr::kFileNotFound);
    EXPECT_EQ(d.create("C:\\BAD?.TXT", 0).error, doserr::kPathNotFound);
    EXPECT_EQ(d.open("C:\\..\\X", 0).error, doserr::kPathNotFound); // nothing above the root
}

TEST(DosFiles, RenameNeverReplaces) {
    DosRig r;
    r.tree.write("c/A.TXT", "a");
    r.tree.write("c/b.txt", "b");
    r.tree.write("d/X.TXT", "x");
    Dos& d = r.dos();
    EXPECT_EQ(d.rename("C:\\A.TXT", "C:\\B.TXT"), doserr::kAccessDenied); // b.txt is B.TXT
    EXPECT_EQ(d.rename("C:\\A.TXT", "C:\\A.TXT"), doserr::kAccessDenied);
    EXPECT_EQ(d.rename("C:\\A.TXT", "D:\\A.TXT"), doserr::kNotSameDevice);
    EXPECT_EQ(d.rename("C:\\NONE.TXT", "C:\\C.TXT"), doserr::kFileNotFound);
    EXPECT_EQ(r.tree.read("c/b.txt"), "b");
    r.tree.mkdir("c/SUB");
    EXPECT_EQ(d.rename("C:\\A.TXT", "C:\\SUB\\MOVED.TXT"), 0);
    EXPECT_EQ(r.tree.read("c/SUB/MOVED.TXT"), "a");
}

TEST(DosFiles, InjectedFaultsFailOnceOnTheirPath) {
    DosRig r;
    r.tree.write("c/HOME/Quillox.dat", "x");
    Dos& d = r.dos();
    using Op = Dos::Operation;

    d.failNext(Op::Create, "C:\\HOME\\thetemp.bat");
    EXPECT_FALSE(d.create("C:\\HOME\\OTHER.BAT", 0).error); // another path is not touched
    EXPECT_TRUE(d.create("C:\\HOME\\THETEMP.BAT", 0).error);
    EXPECT_FALSE(d.create("C:\\HOME\\THETEMP.BAT", 0).error);

    d.failNext(Op::Open, r.tree.path("c/HOME/Quillox.dat")); // a host path names it too
    EXPECT_TRUE(d.open("C:\\HOME\\QUILLOX.DAT", 0).error);
    const int h = openOk(d, "C:\\HOME\\QUILLOX.DAT", 2);

    d.failNext(Op::Write, "C:\\HOME\\QUILLOX.DAT");
    EXPECT_EQ(d.write(h, "abcd", 4).error, doserr::kWriteFault);
    d.failNext(Op::Write, "C:\\HOME\\QUILLOX.DAT", Dos::WriteFailure::Short);
    const DosResult shortWrite = d.write(h, "abcd", 4);
    EXPECT_TRUE(shortWrite.ok());
    EXPECT_EQ(shortWrite.value, 2u);
    EXPECT_EQ(d.write(h, "ef", 2).value, 2u);
    d.close(h);
    EXPECT_EQ(r.tree.read("c/HOME/Quillox.dat"), "abef");

    d.failNext(Op::Rename, "C:\\HOME\\QUILLOX.BAK");
    EXPECT_TRUE(d.rename("C:\\HOME\\QUILLOX.DAT", "C:\\HOME\\QUILLOX.BAK"));
    EXPECT_TRUE(r.tree.exists("c/HOME/Quillox.dat"));
    d.failNext(Op::Delete, "C:\\HOME\\QUILLOX.DAT");
    EXPECT_TRUE(d.remove("C:\\HOME\\QUILLOX.DAT"));
    EXPECT_EQ(d.remove("C:\\HOME\\QUILLOX.DAT"), 0);
}

TEST(DosFiles, LargeSizesAndOddDatesAreClamped) {
    DosRig r;
    r.tree.write("c/BIG.DAT", "");
    ASSERT_EQ(::truncate(r.tree.path("c/BIG.DAT").c_str(), 3'000'000'000LL), 0);
    r.tree.write("c/OLD.TXT", "x");
    r.tree.touch("c/OLD.TXT", 1975, 6, 1, 12, 0, 0);
    r.tree.write("c/FUTURE.TXT", "x");
    r.tree.touch("c/FUTURE.TXT", 2150, 6, 1, 12, 0, 0);
    Dos& d = r.dos();
    const std::uint32_t dta = d.dta().linear();
    ASSERT_EQ(d.findFirst("C:\\BIG.DAT", 0), 0);
    EXPECT_EQ(r.m.rd(dta + 26), 0x7FFFFFFFu);
    const int h = openOk(d, "C:\\BIG.DAT");
    EXPECT_EQ(d.seek(h, 0, 2).value, 0x7FFFFFFFu);
    ASSERT_EQ(d.findFirst("C:\\OLD.TXT", 0), 0);
    EXPECT_EQ(r.m.rw(dta + 24), (0 << 9) | (1 << 5) | 1);
    EXPECT_EQ(r.m.rw(dta + 22), 0);
    ASSERT_EQ(d.findFirst("C:\\FUTURE.TXT", 0), 0);
    EXPECT_EQ(r.m.rw(dta + 24), (119 << 9) | (12 << 5) | 31);
    EXPECT_EQ(r.m.rw(dta + 22), (23 << 11) | (59 << 5) | 29);
}

TEST(DosFiles, SearchesDeliverEntriesByAttribute) {
    DosRig r;
    r.tree.mkdir("c/SUB/INNER");
    r.tree.write("c/SUB/PLAIN.TXT", "x");
    r.tree.write("c/SUB/LOCKED.TXT", "x");
    r.tree.chmod("c/SUB/LOCKED.TXT", 0444);
    r.tree.write("c/SUB/.secret", "x");
    ::mkfifo(r.tree.path("c/SUB/PIPE").c_str(), 0644);
    Dos& d = r.dos();
    // DOS delivers plain and read-only files always, the others when asked for.
    using M = std::map<std::string, int>;
    EXPECT_EQ(listing(d, "C:\\SUB\\*.*", 0), (M{{"LOCKED.TXT", 0x21}, {"PLAIN.TXT", 0x20}}));
    EXPECT_EQ(listing(d, "C:\\SUB\\*.*", 0x10),
              (M{{".", 0x10}, {"..", 0x10}, {"INNER", 0x10}, {"LOCKED.TXT", 0x21}, {"PLAIN.TXT", 0x20}}));
    EXPECT_EQ(listing(d, "C:\\SUB\\*.*", 0x16).size(), 7u);
    EXPECT_TRUE(listing(d, "C:\\SUB\\*.*", 0x08).empty()); // no volume labels here
    EXPECT_EQ(listing(d, "C:\\*.*", 0x10).count("."), 0u);  // a root has no "." and ".."

    // "." and ".." come first, as DOS keeps them.
    ASSERT_EQ(d.findFirst("C:\\SUB\\*.*", 0x10), 0);
    EXPECT_EQ(r.m.rb(d.dta().linear() + 30), '.');
    EXPECT_EQ(r.m.rb(d.dta().linear() + 31), 0);

    EXPECT_EQ(d.findFirst("C:\\SUB\\*.BAT", 0), doserr::kNoMoreFiles);
    EXPECT_EQ(d.findFirst("C:\\NODIR\\*.*", 0), doserr::kPathNotFound);
    EXPECT_EQ(d.findFirst("X:\\*.*", 0), doserr::kPathNotFound);
}

TEST(DosFiles, SearchesInTwoTransferAreasStayApart) {
    DosRig r;
    for (const char* n : {"c/A1", "c/A2", "c/A3", "d/B1", "d/B2"}) r.tree.write(n, "");
    Dos& d = r.dos();
    const FarPtr first = d.reserveProgramData("t1", 43), second = d.reserveProgramData("t2", 43);
    std::string seen;
    auto name = [&](FarPtr dta) { return std::string(1, static_cast<char>(r.m.rb(dta.linear() + 30))) +
                                         static_cast<char>(r.m.rb(dta.linear() + 31)); };
    d.setDta(first);
    ASSERT_EQ(d.findFirst("C:\\A*", 0), 0);
    seen += name(first);
    d.setDta(second);
    ASSERT_EQ(d.findFirst("D:\\B*", 0), 0);
    seen += name(second);
    d.setDta(first);
    while (d.findNext() == 0) seen += name(first);
    d.setDta(second);
    while (d.findNext() == 0) seen += name(second);
    std::string sorted = seen;
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_NE(seen.find("A1"), std::string::npos);
    EXPECT_NE(seen.find("B2"), std::string::npos);
    // A transfer area that was never searched has nothing to continue.
    d.setDta(d.reserveProgramData("t3", 43));
    EXPECT_EQ(d.findNext(), doserr::kNoMoreFiles);
}

// A file is read-only to the shell's editing when DOS says so (the owner may not write it) or
// when the user running the program may not write it.
TEST(DosFiles, AFileTheUserMayNotWriteIsReadOnlyToTheShell) {
    testing::DosRig r;
    r.tree.write("d/MINE.TXT", "x");
    r.tree.write("d/LOCKED.TXT", "x");
    ASSERT_EQ(chmod(r.tree.path("d/LOCKED.TXT").c_str(), 0444), 0);
    EXPECT_FALSE(r.dos().readOnlyFile("D:\\MINE.TXT"));
    EXPECT_TRUE(r.dos().readOnlyFile("D:\\LOCKED.TXT"));
    EXPECT_FALSE(r.dos().readOnlyFile("D:\\NONE.TXT")) << "only a file that is there";
    EXPECT_FALSE(r.dos().readOnlyFile("D:\\")) << "only a file";
    // Another user's file the owner may write (root's /etc/passwd for anyone else): only a
    // user other than root can see this.
    if (geteuid() == 0) GTEST_SKIP() << "root may write every file";
    r.start([&] {
        DosConfig c = r.config();
        c.drives = dos::DriveMap::parse("C=/");
        return c;
    }());
    EXPECT_TRUE(r.dos().readOnlyFile("C:\\ETC\\PASSWD"));
}


} // namespace
} // namespace qx

namespace qx {
namespace {

// The names a search delivers, in the order it delivers them.
std::vector<std::string> delivered(Dos& d, const std::string& mask, std::uint16_t attributes) {
    std::vector<std::string> out;
    const std::uint32_t dta = d.dta().linear();
    for (std::uint16_t e = d.findFirst(mask, attributes); e == 0; e = d.findNext()) {
        std::string name;
        for (std::uint32_t i = 30; d.machine().rb(dta + i) != 0; ++i) name.push_back(static_cast<char>(d.machine().rb(dta + i)));
        out.push_back(name);
    }
    return out;
}

TEST(DosFiles, SearchesDeliverEntriesInNameOrder) {
    DosRig r;
    r.tree.mkdir("c/LIST");
    for (const char* name : {"zeta.txt", "mid", "b.c", "Alpha.txt", "a.z", "b", "a-b", "longer name.txt", ".hidden"})
        r.tree.write(std::string("c/LIST/") + name, "x");
    r.tree.mkdir("c/LIST/sub");
    Dos& d = r.dos();
    // By name, then extension; "." and ".." first.
    EXPECT_EQ(delivered(d, "C:\\LIST\\*.*", 0x16),
              (std::vector<std::string>{".", "..", "A.Z", "A-B", "ALPHA.TXT", "B", "B.C", "HIDDEN~1", "LONGER~1.TXT",
                                        "MID", "SUB", "ZETA.TXT"}));
    EXPECT_EQ(delivered(d, "C:\\LIST\\?.*", 0), (std::vector<std::string>{"A.Z", "B", "B.C"}));
    // A new entry takes its place in the order at the next search.
    r.tree.write("c/LIST/aa", "x");
    EXPECT_EQ(delivered(d, "C:\\LIST\\A*.*", 0), (std::vector<std::string>{"A.Z", "A-B", "AA", "ALPHA.TXT"}));
}

} // namespace
} // namespace qx
