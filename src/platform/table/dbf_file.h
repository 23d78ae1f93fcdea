#pragma once
// A dBASE III table (.dbf): the header, the field descriptors, and its records read on demand.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table/byte_source.h"

namespace qx::table {

struct DbfField {
    std::string name; // upper case, as stored
    char type = 'C';  // C, N, D, L, M (memo) or F
    std::uint8_t length = 0;
    std::uint8_t decimals = 0;
    std::uint16_t offset = 0; // where the field starts in a record (after the deletion flag)
};

// One record as stored: the deletion flag, then the fields side by side.
struct DbfRecord {
    std::vector<std::uint8_t> bytes;
    bool deleted() const { return !bytes.empty() && bytes[0] == '*'; }
    // The field's characters as stored, blanks and all.
    std::string text(const DbfField& field) const;
};

class DbfFile {
public:
    // Reads and checks the header; nothing when it is not a sound dBASE III header.
    static std::optional<DbfFile> open(const ByteSource& source);

    bool hasMemo() const { return (version_ & 0x80) != 0; }
    std::uint32_t recordCount() const { return records_; }
    const std::vector<DbfField>& fields() const { return fields_; }
    // The field of that name, case ignored; null when there is none.
    const DbfField* field(std::string_view name) const;
    // Record `number` (counted from 1); nothing when it is not in the file.
    std::optional<DbfRecord> record(std::uint32_t number) const;

private:
    explicit DbfFile(const ByteSource& source) : source_(&source) {}
    const ByteSource* source_;
    std::uint8_t version_ = 0;
    std::uint32_t records_ = 0;
    std::uint16_t headerLength_ = 0;
    std::uint16_t recordLength_ = 0;
    std::vector<DbfField> fields_;
};

// The value of a numeric field's characters: blanks around a decimal number with an optional
// sign; nothing for blanks alone or anything else.
std::optional<double> numericValue(std::string_view text);

} // namespace qx::table
