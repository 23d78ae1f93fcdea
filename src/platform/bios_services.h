#pragma once
// The BIOS video (INT 10h) and keyboard (INT 16h) services at register level, for code that
// calls the BIOS through its vectors instead of the C++ services.
namespace qx {

class Machine;

void installBiosServices(Machine& m);

} // namespace qx
