#pragma once
// The user's files as the screens name them: by their Linux path or their real name, never by
// the DOS path or the 8.3 alias the emulated PC knows them by. Names are shown one cell a
// character (platform/user_text.h) and shortened to fit: a path from the left, where the
// directories are, a name in the middle, keeping its start and its extension.
#include <cstddef>
#include <string>
#include <string_view>

namespace qx {

// A message naming a file: before + the file's Linux path + after, the path shortened from the
// left so that the whole fits a message box on the screen in use.
std::string fileMessage(std::string_view before, std::string_view dosPath, std::string_view after = "");
// The same for a file known by its Linux path already (a copy a save left, say).
std::string hostFileMessage(std::string_view before, std::string_view hostPath, std::string_view after = "");

// The file's Linux path in at most `width` cells, shortened from the left.
std::string shownPath(std::string_view dosPath, std::size_t width);
// The file's real name (the last part of its Linux path) in at most `width` cells, shortened
// in the middle.
std::string shownName(std::string_view dosPath, std::size_t width);

} // namespace qx
