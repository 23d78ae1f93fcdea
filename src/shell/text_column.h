#pragma once
// A column of texts (a menu table's names or its command texts) kept in one block of bytes,
// each row a place and a length in it: a menu of millions of entries costs its bytes and eight
// more a row, not a string and a heap block for each.
//
// A row is read as a copy (operator[]) or as a view (view(), lasting until the column next
// changes), and changed only through the column, so that no view of it is kept past a change.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

class TextColumn {
public:
    TextColumn() = default;
    TextColumn(std::initializer_list<std::string_view> rows);
    explicit TextColumn(const std::vector<std::string>& rows);

    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    // Room for this many rows and bytes of text, so that filling the column moves nothing.
    void reserve(std::size_t rows, std::size_t bytes);

    std::string_view view(std::size_t i) const {
        const std::uint64_t r = rows_[i];
        return {bytes_.data() + (r >> kLengthBits), static_cast<std::size_t>(r & kLengthMask)};
    }
    // A copy of the row; const, so that assigning to it (which would change nothing) does not
    // compile: rows are changed with set().
    const std::string operator[](std::size_t i) const { return std::string(view(i)); }
    const std::string front() const { return (*this)[0]; }
    const std::string back() const { return (*this)[size() - 1]; }

    void push_back(std::string_view text);
    void emplace_back(std::string_view text) { push_back(text); }
    void set(std::size_t i, std::string_view text);
    void insert(std::size_t i, std::string_view text);
    void erase(std::size_t i);
    void assign(std::size_t n, std::string_view text);
    void clear();
    // Puts row order[k] in place k for each k (order holds each row once).
    void permute(const std::vector<std::uint32_t>& order);

    std::vector<std::string> lines() const;
    // The bytes of text the column holds, those of texts replaced or erased included.
    std::size_t heldBytes() const { return bytes_.size(); }

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;
        const_iterator() = default;
        const_iterator(const TextColumn* c, std::size_t i) : c_(c), i_(i) {}
        std::string_view operator*() const { return c_->view(i_); }
        std::string_view operator[](difference_type d) const { return c_->view(i_ + static_cast<std::size_t>(d)); }
        const_iterator& operator++() { return ++i_, *this; }
        const_iterator operator++(int) { const_iterator t = *this; ++i_; return t; }
        const_iterator& operator--() { return --i_, *this; }
        const_iterator operator--(int) { const_iterator t = *this; --i_; return t; }
        const_iterator& operator+=(difference_type d) { return i_ += static_cast<std::size_t>(d), *this; }
        const_iterator& operator-=(difference_type d) { return i_ -= static_cast<std::size_t>(d), *this; }
        friend const_iterator operator+(const_iterator a, difference_type d) { return a += d; }
        friend const_iterator operator+(difference_type d, const_iterator a) { return a += d; }
        friend const_iterator operator-(const_iterator a, difference_type d) { return a -= d; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return static_cast<difference_type>(a.i_) - static_cast<difference_type>(b.i_);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.i_ == b.i_; }
        friend bool operator!=(const const_iterator& a, const const_iterator& b) { return a.i_ != b.i_; }
        friend bool operator<(const const_iterator& a, const const_iterator& b) { return a.i_ < b.i_; }
        friend bool operator>(const const_iterator& a, const const_iterator& b) { return a.i_ > b.i_; }
        friend bool operator<=(const const_iterator& a, const const_iterator& b) { return a.i_ <= b.i_; }
        friend bool operator>=(const const_iterator& a, const const_iterator& b) { return a.i_ >= b.i_; }
        std::size_t index() const { return i_; }

    private:
        const TextColumn* c_ = nullptr;
        std::size_t i_ = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    // A row: its place in bytes_ in the high bits, its length in the low ones.
    static constexpr int kLengthBits = 24;
    static constexpr std::uint64_t kLengthMask = (std::uint64_t{1} << kLengthBits) - 1;
    std::uint64_t placed(std::string_view text);
    void compactIfWasteful();

    std::string bytes_;
    std::vector<std::uint64_t> rows_;
    std::size_t live_ = 0; // the bytes the rows use; the rest of bytes_ is texts replaced
};

bool operator==(const TextColumn& a, const TextColumn& b);
bool operator==(const TextColumn& a, const std::vector<std::string>& b);
inline bool operator==(const std::vector<std::string>& a, const TextColumn& b) { return b == a; }
inline bool operator!=(const TextColumn& a, const TextColumn& b) { return !(a == b); }
inline bool operator!=(const TextColumn& a, const std::vector<std::string>& b) { return !(a == b); }
void PrintTo(const TextColumn& c, std::ostream* os);

} // namespace qx
