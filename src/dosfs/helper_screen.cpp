// Which machine's screen the string helpers use, and its current colour.
#include "dosfs/helper_screen.h"

#include <utility>

#include "dosfs/strings.h"
#include "platform/bda.h"
#include "platform/dos/dos.h"
#include "platform/machine.h"

namespace qx {

namespace {

Machine* attached = nullptr;
std::function<int()> colourSource;

} // namespace

void attachHelperScreen(Machine* machine, std::function<int()> currentColour) {
    attached = machine;
    colourSource = std::move(currentColour);
}

Machine* helperScreenMachine() {
    if (attached) return attached;
    Dos* d = Dos::current();
    return d ? &d->machine() : nullptr;
}

int helperScreenColumns() {
    Machine* m = helperScreenMachine();
    if (!m) return 80;
    const int cols = m->rw(bda::kColumns);
    return cols > 0 ? cols : 80;
}

int helperCurrentColour() {
    if (attached && colourSource) return colourSource() & 0xFF;
    return 0x07;
}

} // namespace qx
