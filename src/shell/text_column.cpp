#include "shell/text_column.h"

#include <ostream>
#include <stdexcept>

namespace qx {

TextColumn::TextColumn(std::initializer_list<std::string_view> rows) {
    std::size_t bytes = 0;
    for (std::string_view r : rows) bytes += r.size();
    reserve(rows.size(), bytes);
    for (std::string_view r : rows) push_back(r);
}

TextColumn::TextColumn(const std::vector<std::string>& rows) {
    std::size_t bytes = 0;
    for (const std::string& r : rows) bytes += r.size();
    reserve(rows.size(), bytes);
    for (const std::string& r : rows) push_back(r);
}

void TextColumn::reserve(std::size_t rows, std::size_t bytes) {
    rows_.reserve(rows);
    bytes_.reserve(bytes);
}

std::uint64_t TextColumn::placed(std::string_view text) {
    if (text.size() > kLengthMask) throw std::length_error("a menu text of more than 16 MB");
    const std::uint64_t at = bytes_.size();
    bytes_.append(text);
    live_ += text.size();
    return at << kLengthBits | text.size();
}

void TextColumn::push_back(std::string_view text) { rows_.push_back(placed(text)); }

void TextColumn::insert(std::size_t i, std::string_view text) {
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(i), placed(text));
}

void TextColumn::set(std::size_t i, std::string_view text) {
    // The text may be a view of this column: it is placed before the old one is let go.
    const std::uint64_t row = placed(text);
    live_ -= rows_[i] & kLengthMask;
    rows_[i] = row;
    compactIfWasteful();
}

void TextColumn::erase(std::size_t i) {
    live_ -= rows_[i] & kLengthMask;
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(i));
    compactIfWasteful();
}

void TextColumn::assign(std::size_t n, std::string_view text) {
    const std::string kept(text);
    clear();
    reserve(n, text.size());
    if (n == 0) return;
    rows_.push_back(placed(kept));
    // Every row shows the one text.
    rows_.resize(n, rows_.front());
    live_ = bytes_.size();
}

void TextColumn::clear() {
    rows_.clear();
    bytes_.clear();
    live_ = 0;
}

// Texts replaced and rows erased leave their bytes behind; once they are more than the
// rows use, the column is written anew.
void TextColumn::compactIfWasteful() {
    if (bytes_.size() - live_ <= live_ + 4096) return;
    std::string bytes;
    bytes.reserve(live_);
    for (std::uint64_t& r : rows_) {
        const std::string_view text{bytes_.data() + (r >> kLengthBits), static_cast<std::size_t>(r & kLengthMask)};
        r = static_cast<std::uint64_t>(bytes.size()) << kLengthBits | text.size();
        bytes.append(text);
    }
    bytes_.swap(bytes);
    live_ = bytes_.size();
}

void TextColumn::permute(const std::vector<std::uint32_t>& order) {
    std::vector<std::uint64_t> rows(rows_.size());
    for (std::size_t k = 0; k < rows.size(); ++k) rows[k] = rows_[order[k]];
    rows_.swap(rows);
}

std::vector<std::string> TextColumn::lines() const { return {begin(), end()}; }

bool operator==(const TextColumn& a, const TextColumn& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a.view(i) != b.view(i)) return false;
    return true;
}

bool operator==(const TextColumn& a, const std::vector<std::string>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a.view(i) != b[i]) return false;
    return true;
}

void PrintTo(const TextColumn& c, std::ostream* os) {
    *os << "{";
    for (std::size_t i = 0; i < c.size(); ++i) *os << (i ? ", \"" : " \"") << c.view(i) << "\"";
    *os << " }";
}

} // namespace qx
