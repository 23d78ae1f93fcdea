#pragma once
// Text files read and written line by line, forwards and backwards, without reading them
// whole. Lines end at CR, CR LF, a lone LF or Ctrl-Z; NUL reads as a blank; written lines
// end with CR LF. The line functions read at most one window of bytes at a time.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

bool FWRITELINE(int handle, std::string_view text);
std::string FREADLINE(int handle, int window = 512);
// Each gives the new position (files of any size), or -1 when the file cannot be read there.
std::int64_t FADVANCE(int handle, int window = 512);
std::int64_t FREWIND(int handle, int window = 512);
std::int64_t FBOL(int handle, int window = 512);
// Searches forward from the position. With a case switch the file's letters compare as if
// turned to capitals (true) or small letters (false); the text is taken as it stands. The
// screen is shown, and the keys looked at, before the first block and every few megabytes. The match position, -1 on a read error, -2 when not
// found, -3 when Esc was pressed; on -2 and -3 the position is back where it was.
std::int64_t FLOCATE(int handle, std::string_view text, std::optional<bool> caseSwitch = std::nullopt);
std::string TABEXPAND(std::string_view text, int width = 8);
// Reads a whole text file into `lines` (tabs expanded, trailing blank lines dropped), a line
// longer than the 512-byte read window in pieces that each count as a line; false, with
// `lines` untouched, when it cannot be opened for reading or holds no line that is not blank.
bool AFILEREAD(std::string_view name, std::vector<std::string>& lines);

// The longest line the whole-file read gives whole: what fits in its window beside a CR.
inline constexpr std::size_t kLongestWholeLine = 511;

// A line of a whole-file read. A line longer than kLongestWholeLine is marked too long and
// holds only the piece its first window read.
struct FileLine {
    std::string text;
    bool tooLong = false;
    int number = 0; // the line's number in the file, from 1 (the pieces of a line share it)
};
// As AFILEREAD; with `wholeLines`, a longer line is one line marked too long (the rest of it,
// up to its line end, skipped) instead of pieces.
bool AFILEREAD(std::string_view name, std::vector<FileLine>& lines, bool wholeLines);
// The same on a file already open (from its start), such as new contents not yet committed.
bool AFILEREAD(int handle, std::vector<FileLine>& lines, bool wholeLines);
// As above, each line handed to `onLine` in order as it is read (the blank lines at the end
// never are); false when the file cannot be opened or holds no line that is not blank.
bool AFILEREAD(std::string_view name, const std::function<void(const FileLine&)>& onLine, bool wholeLines);
bool AFILEREAD(int handle, const std::function<void(const FileLine&)>& onLine, bool wholeLines);

} // namespace qx
