// Start-up and end steps of the mouse services and the idle timeout, until those modules land.
#include "console/internal.h"

namespace qx {

void interfaceStartup() {}
void interfaceShutdown() {}
void interfaceModeChanged() {}
void idleStartup() {}
void idleShutdown() {}
bool idleArmed() { return false; }
void idleCheck() {}
void idleRestart() {}

} // namespace qx
