// The table services over DOS: help texts found by number through the index, and damaged
// files read as "not found".
#include <gtest/gtest.h>

#include <functional>

#include "platform/table/little_endian.h"
#include "table_fixture.h"

namespace qx::testing {
namespace {

using table::MemoRecord;
using table::TableImage;

const std::vector<MemoRecord> kHelp = {
    {1, "Main menu.\r\nUse the cursor keys."},
    {2, "Hot functions"},
    {999, "No help for this screen."},
    {7, ""},
    // A soft break and CP437 letters and box characters come back byte for byte.
    {9, "Wrapped\x8D\nhere \x82\x84\xC9\xCD\xBB"},
    // 511 letters: the end mark straddles the end of its first block.
    {5, std::string(511, 'x')},
    {6, std::string(1500, 'y')},
};

TEST(TableTest, FindsEveryTextByItsNumberThroughTheIndex) {
    TableRig r;
    r.put(image(kHelp));
    for (const MemoRecord& rec : kHelp) EXPECT_EQ(r.lookUp(static_cast<double>(rec.number)), rec.text) << rec.number;
    for (double missing : {0.0, 3.0, 998.0, 1000.0, -1.0, 1.5}) EXPECT_EQ(r.lookUp(missing), std::nullopt) << missing;
}

TEST(TableTest, SeekSetsTheCurrentRecordAndAFailedSeekClearsIt) {
    TableRig r;
    r.put(image(kHelp));
    auto t = r.open();
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->found());
    ASSERT_TRUE(t->seek(999));
    EXPECT_TRUE(t->found());
    EXPECT_EQ(t->recno(), 3u);
    EXPECT_EQ(t->field("help_num"), "999");
    EXPECT_EQ(t->memo("HELP_NUM"), std::nullopt); // not a memo field
    EXPECT_FALSE(t->seek(4));
    EXPECT_FALSE(t->found());
    EXPECT_EQ(t->memo("HELP_MSG"), std::nullopt);
    t->close();
    EXPECT_FALSE(t->seek(1));
}

TEST(TableTest, OpensByNameWithOrWithoutExtensionsAndNeedsAllThreeFiles) {
    TableRig r;
    r.put(image(kHelp));
    EXPECT_TRUE(table::Table::open(r.dos(), "C:\\HOME\\menuhlp.dbf", "c:\\home\\MENUHLP.NTX"));
    EXPECT_FALSE(table::Table::open(r.dos(), "C:\\HOME\\MENUHLP", "C:\\HOME\\OTHER"));
    for (const char* gone : {"c/HOME/menuhlp.dbt", "c/HOME/menuhlp.ntx", "c/HOME/menuhlp.dbf"}) {
        std::filesystem::remove(r.tree.path(gone));
        EXPECT_FALSE(r.open()) << gone;
    }
}

TEST(TableTest, OpenFailsWhenDosCannotOpenAFileAndClosesWhatItOpened) {
    TableRig r;
    r.put(image(kHelp));
    r.dos().failNext(Dos::Operation::Open, "C:\\HOME\\MENUHLP.NTX");
    EXPECT_FALSE(r.open());
    // Far more opens than DOS has handles: every table gives its handles back.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(r.lookUp(2), "Hot functions") << i;
}

// One damage to the files, the number whose text it must hide, and whether the others stay.
struct Damage {
    const char* what;
    std::function<void(TableImage&)> apply;
    long number;
};

void put16(std::vector<std::uint8_t>& v, std::size_t at, std::uint16_t x) { table::putLe16(&v[at], x); }
void put32(std::vector<std::uint8_t>& v, std::size_t at, std::uint32_t x) { table::putLe32(&v[at], x); }
// The dbf's record for a number in kHelp (its place in the list) and the memo field's bytes.
std::size_t recordAt(std::size_t index) { return 97 + index * 14; }
// The single root page of the index and its item i.
std::size_t rootItem(const TableImage& img, std::size_t i) {
    const std::uint32_t root = table::le32(&img.ntx[4]);
    return root + table::le16(&img.ntx[root + 2 + 2 * i]);
}

TEST(TableTest, DamagedFilesGiveNotFoundNeverAFault) {
    const std::vector<Damage> cases = {
        {"table cut inside its header", [](TableImage& i) { i.dbf.resize(40); }, 1},
        {"table of another version", [](TableImage& i) { i.dbf[0] = 0x30; }, 1},
        {"header longer than the file", [](TableImage& i) { put16(i.dbf, 8, 60000); }, 1},
        {"header shorter than one field", [](TableImage& i) { put16(i.dbf, 8, 40); }, 1},
        {"no end of the field descriptors", [](TableImage& i) { i.dbf[96] = 'X'; }, 1},
        {"record length 1", [](TableImage& i) { put16(i.dbf, 10, 1); }, 1},
        {"fields longer than the record", [](TableImage& i) { i.dbf[48] = 200; }, 1},
        {"field of length 0", [](TableImage& i) { i.dbf[80] = 0; }, 1},
        {"field of unknown type", [](TableImage& i) { i.dbf[43] = 'Q'; }, 1},
        {"memo field in a table without memo", [](TableImage& i) { i.dbf[0] = 0x03; }, 1},
        {"more records claimed than the file holds",
         [](TableImage& i) {
             put32(i.dbf, 4, 1000);
             i.dbf.resize(recordAt(6)); // the last record (number 6) is gone
         },
         6},
        {"record without a deletion flag", [](TableImage& i) { i.dbf[recordAt(0)] = 'x'; }, 1},
        {"record holding another number", [](TableImage& i) { i.dbf[recordAt(1) + 3] = '3'; }, 2},
        {"memo block beyond the memo file", [](TableImage& i) { i.dbf[recordAt(0) + 12] = '9'; }, 1},
        {"memo block field not a number", [](TableImage& i) { i.dbf[recordAt(0) + 5] = 'z'; }, 1},
        {"memo block 0, the header", [](TableImage& i) { i.dbf[recordAt(0) + 13] = '0'; }, 1},
        {"memo without its end mark", [](TableImage& i) { i.dbt.resize(i.dbt.size() - 600); }, 6},
        {"memo file cut to its header", [](TableImage& i) { i.dbt.resize(512); }, 1},
        {"index cut inside its header", [](TableImage& i) { i.ntx.resize(1000); }, 1},
        {"index of another kind", [](TableImage& i) { i.ntx[0] = 0x07; }, 1},
        {"item size not key size + 8", [](TableImage& i) { put16(i.ntx, 12, 12); }, 1},
        {"key size 0", [](TableImage& i) { put16(i.ntx, 14, 0); }, 1},
        {"more items per page than fit", [](TableImage& i) { put16(i.ntx, 18, 500); }, 1},
        {"key expression without its end", [](TableImage& i) { std::fill(i.ntx.begin() + 22, i.ntx.begin() + 278, 'A'); }, 1},
        {"key expression naming no field", [](TableImage& i) { i.ntx[22] = 'X'; }, 1},
        {"key expression naming the memo", [](TableImage& i) { std::copy_n("HELP_MSG", 8, i.ntx.begin() + 22); }, 1},
        {"root beyond the file", [](TableImage& i) { put32(i.ntx, 4, 1u << 20); }, 1},
        {"root inside a page", [](TableImage& i) { put32(i.ntx, 4, 1030); }, 1},
        {"root is the header", [](TableImage& i) { put32(i.ntx, 4, 0); }, 1},
        {"page count beyond the page", [](TableImage& i) { put16(i.ntx, 1024, 9000); }, 1},
        {"item offset beyond the page", [](TableImage& i) { put16(i.ntx, 1026, 1020); }, 1},
        {"item offset inside the offset table", [](TableImage& i) { put16(i.ntx, 1026, 4); }, 1},
        {"child pointing at its own page", [](TableImage& i) { put32(i.ntx, rootItem(i, 0), 1024); }, 1},
        {"child beyond the file", [](TableImage& i) { put32(i.ntx, rootItem(i, 0), 4096); }, 1},
        {"entry for record 0", [](TableImage& i) { put32(i.ntx, rootItem(i, 0) + 4, 0); }, 1},
        {"entry beyond the last record", [](TableImage& i) { put32(i.ntx, rootItem(i, 0) + 4, 77); }, 1},
        {"entry pointing at another record", [](TableImage& i) { put32(i.ntx, rootItem(i, 0) + 4, 2); }, 1},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.what);
        TableRig r;
        TableImage img = image(kHelp);
        d.apply(img);
        r.put(img);
        EXPECT_EQ(r.lookUp(static_cast<double>(d.number)), std::nullopt);
    }
}

} // namespace
} // namespace qx::testing
