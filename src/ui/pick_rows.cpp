#include "ui/pick_rows.h"

#include <algorithm>

#include "dosfs/strings.h"

namespace qx {

int PickRows::longest() const {
    std::size_t longest = 0;
    for (int i = 0; i < count(); ++i) longest = std::max(longest, row(i).size());
    return static_cast<int>(longest);
}

std::string_view TextRows::row(int index) const {
    return index >= 0 && index < count() ? std::string_view(rows_[static_cast<std::size_t>(index)]) : std::string_view();
}

int TextRows::longest() const { return AMAXSTRLEN(rows_); }

int firstRowWith(char c, const PickRows& rows, int start) {
    return ATEST(c, static_cast<std::size_t>(rows.count()), [&rows](std::size_t i) { return rows.start(static_cast<int>(i)); },
                 start);
}

} // namespace qx
