// The NTX index on its own: trees of several levels written by our writer and searched by our
// reader, numeric keys in the index's order, and the field a key expression names.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/table/byte_source.h"
#include "platform/table/little_endian.h"
#include "platform/table/ntx_index.h"
#include "platform/table/numeric_key.h"
#include "platform/table/table_writer.h"

namespace qx::table {
namespace {

using Keys = std::vector<std::pair<std::string, std::uint32_t>>;

// Keys of the given numbers in a shuffled table order (record i + 1 holds numbers[i]).
Keys numberKeys(const std::vector<long>& numbers, int width) {
    Keys keys;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        keys.emplace_back(*numericKey(static_cast<double>(numbers[i]), width, 0), static_cast<std::uint32_t>(i + 1));
    return keys;
}

int depthOf(const std::vector<std::uint8_t>& ntx) {
    int depth = 1;
    std::uint32_t page = le32(&ntx[4]);
    // Follow the leftmost children down to a leaf.
    while (std::uint32_t child = le32(&ntx[page + le16(&ntx[page + 2])])) page = child, ++depth;
    return depth;
}

TEST(NtxIndexTest, TreesOfSeveralLevelsFindEveryKeyAndListThemInOrder) {
    // Five-digit keys: 66 to a page. One key, one full leaf, a root over two leaves, and
    // enough for three levels.
    for (std::size_t count : {1u, 66u, 67u, 500u, 7000u}) {
        SCOPED_TRACE(count);
        std::vector<long> numbers(count);
        for (std::size_t i = 0; i < count; ++i) numbers[i] = static_cast<long>(i * 3);
        std::shuffle(numbers.begin(), numbers.end(), std::mt19937(static_cast<unsigned>(count)));
        const auto file = writeNtx("HELP_NUM", 5, 0, numberKeys(numbers, 5));
        ASSERT_TRUE(file);
        MemorySource bytes(*file);
        const auto ntx = NtxIndex::open(bytes);
        ASSERT_TRUE(ntx);
        EXPECT_EQ(ntx->keyExpression(), "HELP_NUM");
        const std::size_t perPage = le16(&(*file)[18]);
        ASSERT_EQ(perPage, 66u);
        EXPECT_EQ(depthOf(*file), count <= perPage ? 1 : count < (perPage + 1) * (perPage + 1) ? 2 : 3);

        const auto all = ntx->entries();
        ASSERT_TRUE(all);
        ASSERT_EQ(all->size(), count);
        EXPECT_TRUE(std::is_sorted(all->begin(), all->end(), [](auto& a, auto& b) { return a.key < b.key; }));
        for (std::size_t i = 0; i < count; ++i) {
            const std::string key = *numericKey(static_cast<double>(numbers[i]), 5, 0);
            ASSERT_EQ(ntx->find(key), i + 1) << key;
            ASSERT_EQ(ntx->find(*numericKey(static_cast<double>(numbers[i] + 1), 5, 0)), std::nullopt);
        }
        EXPECT_EQ(ntx->find("99999"), std::nullopt);
        EXPECT_EQ(ntx->find("0"), std::nullopt); // not the key's size
    }
}

TEST(NtxIndexTest, ASeekFindsTheFirstOfEqualKeysAcrossPages) {
    // 300 records with the number 5 among others, so that equal keys span leaves and the
    // separators above them.
    std::vector<long> numbers;
    for (int i = 0; i < 600; ++i) numbers.push_back(i % 2 ? 5 : i);
    const auto file = writeNtx("HELP_NUM", 3, 0, numberKeys(numbers, 3));
    ASSERT_TRUE(file);
    MemorySource bytes(*file);
    const auto ntx = NtxIndex::open(bytes);
    ASSERT_TRUE(ntx);
    EXPECT_EQ(ntx->find("005"), 2u);
    EXPECT_EQ(ntx->find("004"), 5u);
}

TEST(NtxIndexTest, APageReachedTwiceIsDamageNotALoop) {
    std::vector<long> numbers(200);
    for (int i = 0; i < 200; ++i) numbers[static_cast<std::size_t>(i)] = i;
    auto file = *writeNtx("HELP_NUM", 3, 0, numberKeys(numbers, 3));
    const std::uint32_t root = le32(&file[4]);
    // The root's second child made the same as its first.
    const std::uint32_t first = le32(&file[root + le16(&file[root + 2])]);
    putLe32(&file[root + le16(&file[root + 4])], first);
    MemorySource bytes(file);
    const auto ntx = NtxIndex::open(bytes);
    ASSERT_TRUE(ntx);
    EXPECT_EQ(ntx->entries(), std::nullopt);
    EXPECT_EQ(ntx->find("000"), 1u); // the left part of the tree still answers
}

TEST(NumericKeyTest, KeysOfTheWidthSortAsTheirNumbers) {
    struct Case {
        double value;
        int width, decimals;
        std::optional<std::string> key;
    };
    for (const Case& c : std::vector<Case>{
             {1, 3, 0, "001"},
             {999, 3, 0, "999"},
             {1000, 3, 0, std::nullopt},
             {0, 3, 0, "000"},
             {-5, 3, 0, ",94"},
             {-99, 3, 0, ",00"},
             {-100, 3, 0, std::nullopt},
             {2.5, 5, 1, "002.5"},
             {2.25, 5, 1, "002.2"}, // rounded half to even, as printf does
             {-0.01, 5, 1, "000.0"},
             {1, 0, 0, std::nullopt},
         })
        EXPECT_EQ(numericKey(c.value, c.width, c.decimals), c.key) << c.value << " " << c.width;
    std::optional<std::string> previous;
    for (double v = -99; v <= 999; v += 1) {
        const auto key = numericKey(v, 3, 0);
        ASSERT_TRUE(key);
        if (previous) {
            ASSERT_LT(*previous, *key) << v;
        }
        previous = key;
    }
}

TEST(NumericKeyTest, TheKeyFieldOfAnExpression) {
    for (const auto& [expression, field] : std::vector<std::pair<std::string, std::string>>{
             {"HELP_NUM", "HELP_NUM"},
             {" help_num ", "HELP_NUM"},
             {"MENUHLP->HELP_NUM", "HELP_NUM"},
             {"STR(HELP_NUM,3)", "HELP_NUM"},
             {"STR(HELP_NUM)", "HELP_NUM"},
             {"HELP_NUM+1", ""},
             {"->HELP_NUM", ""},
             {"1HELP", ""},
             {"", ""},
         })
        EXPECT_EQ(keyFieldOf(expression), field) << expression;
}

} // namespace
} // namespace qx::table

namespace qx::table {
namespace {

TEST(TableWriterTest, RefusesWhatTheFilesCannotHold) {
    struct Case {
        const char* what;
        MemoTableLayout layout;
        std::vector<MemoRecord> records;
    };
    MemoTableLayout longName, sameNames, noWidth;
    longName.keyField = "HELP_NUMBER";
    sameNames.memoField = sameNames.keyField;
    noWidth.keyWidth = 0;
    for (const Case& c : std::vector<Case>{
             {"a field name of 11 characters", longName, {{1, "a"}}},
             {"one name for both fields", sameNames, {{1, "a"}}},
             {"a key field of no width", noWidth, {{1, "a"}}},
             {"a number wider than the key field", {}, {{1000, "a"}}},
             {"a negative number wider than the key field", {}, {{-100, "a"}}},
             {"a text holding the memo end mark", {}, {{1, "a\x1A\x1A" "b"}}},
         }) {
        std::string error;
        EXPECT_FALSE(writeMemoTable(c.layout, c.records, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    EXPECT_TRUE(writeMemoTable({}, {{-99, "a"}, {999, "\x1A" "b\x1A"}}));
    EXPECT_FALSE(writeNtx("", 3, 0, {}));
    EXPECT_FALSE(writeNtx("K", 3, 0, {{"12", 1}}));
    EXPECT_FALSE(writeNtx("K", kNtxMaxKeySize + 1, 0, {}));
    EXPECT_TRUE(writeNtx("K", kNtxMaxKeySize, 0, {{std::string(kNtxMaxKeySize, 'k'), 1}}));
}

} // namespace
} // namespace qx::table
