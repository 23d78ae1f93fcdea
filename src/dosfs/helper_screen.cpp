// Which machine's screen the string helpers use, and its current colour: the innermost
// HelperScreenScope's, kept here alone.
#include "dosfs/helper_screen.h"

#include <utility>

#include "platform/bda.h"
#include "platform/dos/dos.h"
#include "platform/machine.h"

namespace qx {

namespace {

Machine* attached = nullptr;
std::function<int()> colourSource;

} // namespace

HelperScreenScope::HelperScreenScope(Machine& machine, std::function<int()> currentColour)
    : previousMachine_(std::exchange(attached, &machine)),
      previousColour_(std::exchange(colourSource, std::move(currentColour))) {}

HelperScreenScope::~HelperScreenScope() {
    attached = previousMachine_;
    colourSource = std::move(previousColour_);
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
