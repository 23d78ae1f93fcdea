/*
 * Opens a table together with its index and, when the header asks for one, its memo file, then
 * finds records by numeric key. A successful seek selects the current record, and field and memo
 * texts are read from it, so the seek must come first. The record is read again at each such call.
 * After closing, seeks fail and fields and memos give nothing.
 */
#include "platform/table/table.h"

#include <cmath>

#include "platform/table/dbf_file.h"
#include "platform/table/dbt_memo.h"
#include "platform/table/dos_source.h"
#include "platform/table/ntx_index.h"
#include "platform/table/numeric_key.h"

namespace qx::table {

namespace {

// A dot counts only in the last part of the path: in "A.B\FILE" it stands before the backslash, so
// there is no extension.
std::size_t extensionAt(std::string_view path) {
    const std::size_t name = path.find_last_of("\\/:");
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || (name != std::string_view::npos && dot < name)) return std::string_view::npos;
    return dot;
}

} // namespace

std::string withExtension(std::string_view path, std::string_view extension) {
    return extensionAt(path) == std::string_view::npos ? std::string(path) + std::string(extension) : std::string(path);
}

std::string replaceExtension(std::string_view path, std::string_view extension) {
    // Without an extension the position is npos and substr keeps the whole path, so "HELP" and
    // "HELP.DBF" both give "HELP.DBT".
    return std::string(path.substr(0, extensionAt(path))) + std::string(extension);
}

// The table and the index point at the sources beside them, so all must stay at one address;
// holding them through a unique_ptr lets ownership move without moving them. Members are destroyed
// in reverse order, so the parsers go before the sources they point at.
struct Table::Files {
    DosFileSource dbfSource, ntxSource;
    std::optional<DosFileSource> dbtSource;
    std::optional<DbfFile> dbf;
    std::optional<NtxIndex> ntx;
    Files(Dos& dos, const std::string& dbfPath, const std::string& ntxPath)
        : dbfSource(dos, dbfPath), ntxSource(dos, ntxPath) {}
};

Table::Table(std::unique_ptr<Files> files) : files_(std::move(files)) {}

// Defined here because deleting Files needs its full definition.
Table::~Table() = default;

std::unique_ptr<Table> Table::open(Dos& dos, std::string_view name, std::string_view index) {
    const std::string dbfPath = withExtension(name, ".DBF");
    auto files = std::make_unique<Files>(dos, dbfPath, withExtension(index, ".NTX"));
    // On this and each later early return the unique_ptr destroys Files, which closes whatever was
    // opened.
    if (!files->dbfSource.open() || !files->ntxSource.open()) return nullptr;
    files->dbf = DbfFile::open(files->dbfSource);
    files->ntx = NtxIndex::open(files->ntxSource);
    if (!files->dbf || !files->ntx) return nullptr;
    if (files->dbf->hasMemo()) {
        files->dbtSource.emplace(dos, replaceExtension(dbfPath, ".DBT"));
        if (!files->dbtSource->open()) return nullptr;
    }
    return std::unique_ptr<Table>(new Table(std::move(files)));
}

bool Table::seek(double key) {
    // Cleared first, so that a failed seek leaves no earlier record selected.
    current_ = 0;
    if (!files_) return false;
    const NtxIndex& ntx = *files_->ntx;
    // An expression that can't be reduced to a field gives an empty name. No field has one, as
    // opening the table refuses them, so the lookup returns null and the seek fails.
    const DbfField* keyField = files_->dbf->field(keyFieldOf(ntx.keyExpression()));
    if (!keyField || keyField->type != 'N') return false;
    // A key with more decimals than the index keeps is in no record.
    const double scale = std::pow(10.0, ntx.keyDecimals());
    if (std::round(key * scale) != key * scale) return false;
    const auto wanted = numericKey(key, ntx.keySize(), ntx.keyDecimals());
    if (!wanted) return false;
    const auto number = ntx.find(*wanted);
    if (!number) return false;
    // The record must hold the key the index filed it under: a damaged index that points
    // elsewhere finds nothing.
    const auto record = files_->dbf->record(*number);
    if (!record) return false;
    const auto value = numericValue(record->text(*keyField));
    // The stored value is formatted the same way as the wanted one and the strings are compared,
    // so blanks or leading zeros in the field make no difference.
    if (!value || numericKey(*value, ntx.keySize(), ntx.keyDecimals()) != wanted) return false;
    current_ = *number;
    return true;
}

std::optional<std::string> Table::field(std::string_view name) const {
    // Records count from 1, so 0 stands for no current record.
    if (!files_ || current_ == 0) return std::nullopt;
    const DbfField* f = files_->dbf->field(name);
    const auto record = files_->dbf->record(current_);
    if (!f || !record) return std::nullopt;
    return record->text(*f);
}

std::optional<std::string> Table::memo(std::string_view name) const {
    if (!files_ || current_ == 0 || !files_->dbtSource) return std::nullopt;
    const DbfField* f = files_->dbf->field(name);
    if (!f || f->type != 'M') return std::nullopt;
    const auto text = field(name);
    if (!text) return std::nullopt;
    const auto block = memoBlock(*text);
    if (!block) return std::nullopt;
    // A blank memo field is an empty text, while nothing means failure. It must be caught here,
    // because readMemo refuses block 0.
    if (*block == 0) return std::string{};
    return readMemo(*files_->dbtSource, *block);
}

void Table::close() {
    // Destroying the sources closes their DOS handles.
    files_.reset();
    current_ = 0;
}

} // namespace qx::table
