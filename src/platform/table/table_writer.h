#pragma once
// Writes a memo table as dBASE III would: a .dbf with one numeric key field and one memo
// field, its .dbt memo file, and an NTX index on the key field.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qx::table {

struct MemoRecord {
    long number = 0;
    std::string text; // CP437, stored as it is
};

struct MemoTableLayout {
    std::string keyField = "HELP_NUM";
    int keyWidth = 3;
    std::string memoField = "HELP_MSG";
    int year = 1980, month = 1, day = 1; // the table's date of last update
};

struct TableImage {
    std::vector<std::uint8_t> dbf, dbt, ntx;
};

// The three files for the records, in the order given; the index orders them by number
// (records with the same number in table order). Nothing, with the reason in `error`, when a
// name or width is out of range, a number does not fit the key field or a text holds the
// memo end mark.
std::optional<TableImage> writeMemoTable(const MemoTableLayout& layout, const std::vector<MemoRecord>& records,
                                         std::string* error = nullptr);

// The index file alone, over keys already made (record numbers from 1). Nothing when the
// expression is empty or too long, a key is not `keySize` long, or such keys cannot fit a page.
std::optional<std::vector<std::uint8_t>> writeNtx(const std::string& expression, std::uint16_t keySize,
                                                  std::uint16_t decimals,
                                                  std::vector<std::pair<std::string, std::uint32_t>> keys);

} // namespace qx::table
