#pragma once
// The screen the string helpers measure and draw on (see attachHelperScreen).
namespace qx {

class Machine;

Machine* helperScreenMachine(); // null when no screen is attached and no DOS is current
int helperScreenColumns();      // 80 without a screen
int helperCurrentColour();      // 07h without a console

} // namespace qx
