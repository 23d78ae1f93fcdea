#pragma once
// What a pick list shows: how many rows there are and the text of each, asked for when a row
// is drawn, measured or searched by its first letter. A list need not keep its rows as texts:
// rows kept in another form than they show (menu texts in UTF-8), or made only when shown,
// serve as well.
#include <string>
#include <string_view>
#include <vector>

namespace qx {

class PickRows {
public:
    virtual ~PickRows() = default;
    virtual int count() const = 0;
    // The row at index (from 0); the text lasts until the next call. A row beyond the count
    // (the rows changed while the list was shown) is empty.
    virtual std::string_view row(int index) const = 0;
    // The length of the longest row; by default every row is measured.
    virtual int longest() const;
    // The beginning of a row, as far as the search by first letter looks; by default the row.
    virtual std::string_view start(int index) const { return row(index); }
};

// Rows kept as texts.
class TextRows final : public PickRows {
public:
    explicit TextRows(const std::vector<std::string>& rows) : rows_(rows) {}
    int count() const override { return static_cast<int>(rows_.size()); }
    std::string_view row(int index) const override;
    int longest() const override;

private:
    const std::vector<std::string>& rows_;
};

// The first row from `start` (from 1) whose first character other than a blank is c, without
// regard to case, as ATEST finds it; 0 when there is none.
int firstRowWith(char c, const PickRows& rows, int start);

} // namespace qx
