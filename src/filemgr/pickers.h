#pragma once
// The directory and file pickers: a directory's entries or a mask's plain files in a pick
// list, the chosen row turned back into a path. Neither changes the current drive or
// directory. The corners are the caller's: a moved or resized list opens there next time.
#include <optional>
#include <string>

namespace qx {

// The chosen directory entry as directory (upper case) + "\" + name; empty when cancelled or
// when the directory holds no directory entry (then kResult is kResultNoSubdirs). Without a
// directory, or with a blank one, the current directory; a drive alone ("D:") stands for
// that drive's current directory. The colour is accepted and not used.
std::string MAXPOPDIR(int& top, int& left, int& bottom, int& right,
                      std::optional<std::string> directory = std::nullopt, std::optional<int> colour = std::nullopt);

// The chosen plain file, behind the mask's directory part (up to its last backslash, else
// its first colon); empty when cancelled or when nothing matches (kResult is then
// kResultNoMatch). A missing or blank mask is "*.*". With kPlainOrReadOnly as the attribute
// read-only files are listed too, their last column reading "ReadOnly".
std::string MAXPOPFILE(int& top, int& left, int& bottom, int& right,
                       std::optional<std::string> mask = std::nullopt, std::optional<int> colour = std::nullopt,
                       int attribute = 0);

// A file size in the list's 8 columns: bytes up to 99,999,999, else whole kilobytes and "K".
std::string fileSizeText(std::uint64_t bytes);

} // namespace qx
