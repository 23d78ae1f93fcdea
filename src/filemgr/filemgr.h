#pragma once
// The file manager: a full-screen mode of the shell with a bar menu on the top row, in which
// the user picks a drive, walks the directories, selects a file and views, edits or deletes
// it, and switches between the 80 x 25, 80 x 43, 80 x 50 and 132 x 43 screens.
#include <string>
#include <vector>

namespace qx {

class ExprCalls;

// Runs the file manager until the user confirms Quit; the current drive and directory, the
// interface registers and the start-up screen mode are put back.
void VIEW_FILE();
// Lays the file manager's screen out for the current screen size.
void STARTUP();
// Switches to a mode of the mode list (1-4); false, after a message, when it cannot be shown.
bool VIDSET(int mode);
// Runs the file editor on the selected file.
bool ZR_EDITIT();

struct BoxCorners {
    int top = 0, left = 0, bottom = 0, right = 0;
};

// What the file manager works on while it runs.
struct FileManagerState {
    std::string entryDrive, entryDirectory;
    std::string drive, directory, file;
    int bar = 1;
    int lastRow = 24, lastCol = 79;
    bool wide = false; // the 132 x 43 mode is on
    int mode = 0;      // the mode of the list on screen; 0 while VIDSET has set none
    std::string freeSpace;
    std::vector<std::string> driveList;
    BoxCorners directories, files, fileMenu, viewer, modes;
};

// The state of the file manager that runs; a scope makes a fresh one current.
FileManagerState& fileManager();
class FileManagerScope {
public:
    FileManagerScope();
    ~FileManagerScope();
    FileManagerScope(const FileManagerScope&) = delete;
    FileManagerScope& operator=(const FileManagerScope&) = delete;

private:
    FileManagerState state_;
    FileManagerState* previous_;
};

// The mode list's texts, in the order of their numbers.
const std::vector<std::string>& modeListTexts();

// "Freespace: " and the free bytes with commas (whole megabytes with " MB" past 999,999,999),
// padded or cut to 22 characters.
std::string freeSpaceText(unsigned long long bytes);

// Makes VIEW_FILE callable by name for the hot functions while it lives.
class FileManagerProcedures {
public:
    FileManagerProcedures();
    ~FileManagerProcedures();
    FileManagerProcedures(const FileManagerProcedures&) = delete;
    FileManagerProcedures& operator=(const FileManagerProcedures&) = delete;

private:
    ExprCalls& calls_;
};

} // namespace qx
