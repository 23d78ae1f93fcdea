/*
 * Parses the header of a dBASE III table once and reads records from the source only when they are
 * asked for. Opening walks the field descriptors and gives each field an offset from the running
 * sum of the lengths before it; the text of a field is later cut out of a record by that offset.
 * The table keeps a pointer to its source, so the source must outlive it.
 */
#include "platform/table/dbf_file.h"

#include <array>
#include <cctype>
#include <cstdlib>

#include "platform/table/little_endian.h"

namespace qx::table {

namespace {

constexpr std::size_t kPrologue = 32;   // the fixed part of the header
constexpr std::size_t kDescriptor = 32; // one field descriptor
constexpr std::uint8_t kHeaderEnd = 0x0D;
constexpr std::size_t kMaxFields = 255; // more than dBASE III allows, far below what a header can claim

bool knownType(char t) { return t == 'C' || t == 'N' || t == 'D' || t == 'L' || t == 'M' || t == 'F'; }

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

} // namespace

// The offset doesn't count the deletion flag, hence the 1: a field at offset 4 with length 3 is
// bytes 5 to 7 of the record. A record too short for the field gives an empty string.
std::string DbfRecord::text(const DbfField& field) const {
    const std::size_t start = 1u + field.offset;
    if (start + field.length > bytes.size()) return {};
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                       bytes.begin() + static_cast<std::ptrdiff_t>(start + field.length));
}

std::optional<DbfFile> DbfFile::open(const ByteSource& source) {
    std::array<std::uint8_t, kPrologue> head{};
    if (!source.read(0, head)) return std::nullopt;
    DbfFile f(source);
    f.version_ = head[0];
    // dBASE III tables: 03h, or 83h with a memo file.
    if ((f.version_ & 0x7F) != 0x03) return std::nullopt;
    f.records_ = le32(&head[4]);
    f.headerLength_ = le16(&head[8]);
    f.recordLength_ = le16(&head[10]);
    // The smallest header is 32 + 32 + 1 = 65 bytes, one descriptor and the end mark; the smallest
    // record is the deletion flag and one byte.
    if (f.headerLength_ < kPrologue + kDescriptor + 1 || f.recordLength_ < 2) return std::nullopt;

    std::uint32_t used = 0; // bytes of the record the fields take, after the deletion flag
    // The header length bounds this walk, which must meet the end mark before reaching it. One
    // byte is read first because the end mark needn't be followed by enough bytes for a whole
    // descriptor.
    for (std::size_t at = kPrologue;; at += kDescriptor) {
        std::array<std::uint8_t, 1> first{};
        if (at >= f.headerLength_ || !source.read(at, first)) return std::nullopt;
        if (first[0] == kHeaderEnd) break;
        std::array<std::uint8_t, kDescriptor> d{};
        if (at + kDescriptor > f.headerLength_ || !source.read(at, d) || f.fields_.size() == kMaxFields) return std::nullopt;
        DbfField field;
        for (std::size_t i = 0; i < 11 && d[i] != 0; ++i) field.name.push_back(static_cast<char>(d[i]));
        field.type = static_cast<char>(d[11]);
        field.length = d[16];
        field.decimals = d[17];
        field.offset = static_cast<std::uint16_t>(used);
        if (field.name.empty() || !knownType(field.type) || field.length == 0) return std::nullopt;
        if (field.type == 'M' && !f.hasMemo()) return std::nullopt;
        used += field.length;
        // The 1 is the deletion flag: fields of 10 and 5 bytes need a record of at least 16. Since
        // the record length has 16 bits, this also keeps the next field's offset within 16 bits.
        // Unused bytes after the last field are allowed.
        if (1 + used > f.recordLength_) return std::nullopt;
        f.fields_.push_back(std::move(field));
    }
    if (f.fields_.empty()) return std::nullopt;
    return f;
}

const DbfField* DbfFile::field(std::string_view name) const {
    for (const DbfField& f : fields_)
        if (sameName(f.name, name)) return &f;
    return nullptr;
}

std::optional<DbfRecord> DbfFile::record(std::uint32_t number) const {
    if (number == 0 || number > records_) return std::nullopt;
    DbfRecord r;
    r.bytes.resize(recordLength_);
    // Records follow the header and count from 1: with a header of 97 bytes and records of 20,
    // record 3 starts at 97 + 2 * 20 = 137. The product is taken in 64 bits so that a large record
    // number can't wrap.
    const std::uint64_t at = headerLength_ + std::uint64_t{number - 1} * recordLength_;
    if (!source_->read(at, r.bytes)) return std::nullopt;
    // Any other flag byte is taken for damage. A deleted record is still returned, and the caller
    // can ask it with deleted().
    if (r.bytes[0] != ' ' && r.bytes[0] != '*') return std::nullopt;
    return r;
}

std::optional<double> numericValue(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    if (b == e) return std::nullopt;
    const std::string_view t = text.substr(b, e - b);
    bool digit = false;
    // Only digits, points and a leading sign get through, which keeps out exponents, hex, "inf"
    // and "nan" that strtod would accept.
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') digit = true;
        else if (!(c == '.' || (i == 0 && (c == '-' || c == '+')))) return std::nullopt;
    }
    if (!digit) return std::nullopt;
    const std::string s(t[0] == '+' ? t.substr(1) : t);
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // The scan above lets "1.2.3" pass, but strtod stops after "1.2", so the end doesn't match and
    // nothing is returned.
    if (end != s.c_str() + s.size()) return std::nullopt;
    return v;
}

} // namespace qx::table
