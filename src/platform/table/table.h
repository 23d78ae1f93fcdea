#pragma once
// The table services: a dBASE III table opened with its memo file and an NTX index, a seek of
// a numeric key through the index, the found test, and the fields of the record found. Every
// file is read through DOS; anything damaged reads as "not found", never as a fault.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qx {
class Dos;
} // namespace qx

namespace qx::table {

class Table {
public:
    // Opens the table `name` (a DOS path; ".DBF" is added when it has no extension) with its
    // memo file (the same name with ".DBT", when the table has memo fields) and the index
    // `index` (".NTX" added likewise). Null when a file is missing, unreadable or damaged.
    static std::unique_ptr<Table> open(Dos& dos, std::string_view name, std::string_view index);
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // Finds the first record whose key field (the field of the index's key expression) holds
    // `key`; found() tells whether it did. A failed seek leaves no current record.
    bool seek(double key);
    bool found() const { return current_ != 0; }
    std::uint32_t recno() const { return current_; }
    // A field of the record found, as stored; nothing without a record or such a field.
    std::optional<std::string> field(std::string_view name) const;
    // The text of a memo field of the record found (empty for a blank field); nothing without a
    // record, for a field that is not a memo, or when the memo file is damaged there.
    std::optional<std::string> memo(std::string_view name) const;
    // Closes the files; the table reads nothing afterwards.
    void close();

private:
    struct Files;
    explicit Table(std::unique_ptr<Files> files);
    std::unique_ptr<Files> files_;
    std::uint32_t current_ = 0;
};

// The path with `extension` (".DBF") put on when its last name has none.
std::string withExtension(std::string_view path, std::string_view extension);
// The path with its extension replaced by `extension` (or put on).
std::string replaceExtension(std::string_view path, std::string_view extension);

} // namespace qx::table
