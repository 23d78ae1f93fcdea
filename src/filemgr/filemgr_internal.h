#pragma once
// The pieces of the file manager shared by its source files (not for others).
#include <array>
#include <string>

#include "filemgr/filemgr.h"

namespace qx::filemgr {

// The text with its small ASCII letters made capitals, as DOS names and the search compare.
inline std::string upperCase(std::string s) {
    for (char& c : s) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return s;
}

inline const std::array<std::string, 7> kBar{" Drive ", " Directory ", " Files ", " View ", " Edit ", " Mode ", " Quit "};
inline constexpr std::array<int, 7> kBarColumns{1, 8, 19, 26, 32, 38, 44};

void computeFreeSpace(FileManagerState& fm);
void drawStatusLine(const FileManagerState& fm);

// The bar's actions, each back to the bar when it ends.
void chooseDrive(FileManagerState& fm);
void chooseDirectory(FileManagerState& fm);
void chooseFile(FileManagerState& fm);
void viewFile(FileManagerState& fm);
void editFile(FileManagerState& fm);
void chooseMode(FileManagerState& fm);
void deleteFile(FileManagerState& fm);
// What saves killed on their way left in the directory the file manager starts in: the
// temporary files go, and the user is told of each copy an interrupted rewrite left.
void clearSaveLeftovers(const FileManagerState& fm);

} // namespace qx::filemgr
