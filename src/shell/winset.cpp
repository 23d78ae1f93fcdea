// WINSET: the bottom-right corner of a menu window sized to its options.
#include <algorithm>

#include "console/console.h"
#include "console/registers.h"
#include "dosfs/dosfs.h"
#include "shell/shell.h"

namespace qx {

bool WINSET(const std::vector<std::string>& ARRAYIN, int TOPR_IN, int TOPC_IN, int& BOTR_OUT, int& BOTC_OUT) {
    return WINSET(TextRows(ARRAYIN), TOPR_IN, TOPC_IN, BOTR_OUT, BOTC_OUT);
}

bool WINSET(const PickRows& ARRAYIN, int TOPR_IN, int TOPC_IN, int& BOTR_OUT, int& BOTC_OUT) {
    const int n = ARRAYIN.count();
    const int w = std::max<int>(ARRAYIN.longest(), static_cast<int>(M_TITLE().size()) + 11);
    const int lowest = M_DATA(kLowestRow);
    BOTR_OUT = std::min(TOPR_IN + n + 3, lowest - 1);
    BOTC_OUT = std::min(TOPC_IN + w + 1, program().MXCOL - 1);
    return true;
}

} // namespace qx
