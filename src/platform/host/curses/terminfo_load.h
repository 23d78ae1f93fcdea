#pragma once
// The terminal type's description from the terminfo database, for its capabilities (tigetstr
// and the others); kept apart, as terminfo's header names every capability as a macro.

namespace qx::host {

// Loads the description of the terminal type for output on fd; false when there is none.
bool loadTerminfo(const char* type, int fd);
// Lets go of the description loaded.
void unloadTerminfo();

} // namespace qx::host
