#pragma once
// Drives, directories and file search, over the DOS of the current DosScope. Failures give
// neutral results (empty text, 0, -1, false); nothing is shown.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

std::string CURDRIVE();                   // "C:"
void SETDRIVE(std::string_view drive);
int DRIVES();
std::string DRIVESTR();                   // "ACD"
bool ISFLOPPY();
bool ISFLOPPY(std::string_view drive);
int DISKSPACE();
int DISKSPACE(std::string_view drive);
int DISKSPACE(int driveNumber);           // 0 current, 1 = A
// The free bytes in full, where DISKSPACE stops at the largest 31-bit number; -1 for no drive.
long long DISKBYTES(int driveNumber);
double DOSVERS();
std::string CURDIR();
std::string CURDIR(std::string_view drive);
bool CHDIR(std::string_view path);
// A search attribute past DOS's byte, for the file manager's own list: plain files and
// read-only ones (the plain search, attribute 0, skips read-only files).
inline constexpr int kPlainOrReadOnly = 0x100;
std::string FINDFIRST(std::string_view mask, int attribute = 0);
std::string FINDNEXT();
int FINDSIZE();
std::string FINDDATE();                   // MM-DD-YY
std::string FINDTIME();                   // HH:MM:SS
int FINDATTR();
int FILECOUNT(std::string_view mask, int attribute = 0);
// The names FINDFIRST and FINDNEXT would give, in their order, found without the details of
// each entry (its size, date and time) where the attribute's filter needs none; nothing when
// the search fails.
std::optional<std::vector<std::string>> FINDNAMES(std::string_view mask, int attribute = 0);
// Lets go of what was read of large directories, keeping the names given to their entries:
// for a list of many files that has been left.
void RELEASEDIRS();
bool ISFILE(std::string_view name);
int FILESIZE(std::string_view name);
std::string PROGRAM();
void SETLOGICAL(std::string_view drive);

} // namespace qx
