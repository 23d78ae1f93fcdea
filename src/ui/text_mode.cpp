#include "ui/text_mode.h"

#include "console/console.h"

namespace qx {

int currentTextMode() {
    if (MAXCOL() + 1 == 132) return 84;
    if (MAXROW() > 24) return MAXROW() + 1;
    return VIDTYPE() == 0 ? 7 : 3;
}

TextModeSize textModeSize(int mode) {
    switch (mode & 0xFF) {
    case 43: return {43, 80};
    case 50: return {50, 80};
    case 84: return {43, 132};
    default: return {25, 80};
    }
}

} // namespace qx
