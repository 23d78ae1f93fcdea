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
// The width of the password field: the longest password that can be typed.
inline constexpr int kPasswordWidth = 10;

// Writes the chosen command text into thetemp.bat; false when the file cannot be created
// (SET_ABEND is then true and the loop must end at once).
bool LAUNCH(const std::string& command);
// The host path of the chosen entry's batch that this run of SHELLB wrote whole; empty when
// it wrote none (the clearing batch does not count).
const std::string& launchedBatch();
void forgetLaunchedBatch();

// Rewrites Quillox.prm when WIN1COORD is set; false when the file cannot be created.
bool SAVEPARAMS();

} // namespace qx
