#pragma once
// The main loop and its steps, shared by its source files.
#include <string>

namespace qx {

struct MenuTable;

// Paints the main screen, binds the hot keys and runs the menus while OK is true.
void MAINLOOP();

// The date text of the status line: weekday, month, day, comma, four-digit year.
std::string dateText();

// Asks for the password of a command text holding the password mark; true when the typed
// text matches, and then the password part is cut off the entry in memory.
bool CHECKPSWRD(std::string& command);

// Writes the chosen command text into thetemp.bat; false when the file cannot be created
// (SET_ABEND is then true and the loop must end at once).
bool LAUNCH(const std::string& command);

// Rewrites Quillox.prm when WIN1COORD is set; false when the file cannot be created.
bool SAVEPARAMS();

} // namespace qx
