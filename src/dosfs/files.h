#pragma once
// File functions on DOS handles. A handle of -1 stands for a failed open or create;
// positions are byte offsets from the start of the file.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qx {

int FOPEN(std::string_view name, int mode = 2); // 0 read, 1 write, 2 read and write
int FCREATE(std::string_view name, int attribute = 0);
bool FCLOSE(int handle);
bool FERASE(std::string_view name);
// The name can stand for a file: one that exists, or a new one DOS could create (not a
// directory, a wildcard pattern or a name in a directory that does not exist).
bool ISFILENAME(std::string_view name);
bool FRENAME(std::string_view oldName, std::string_view newName);
// The file exists and may not be written: read-only to DOS, or not writable by the user.
bool isReadOnly(std::string_view name);
// Writes the bytes at the handle's position: the count written, -1 on failure.
int FWRITE(int handle, std::string_view bytes);
int FSEEK(int handle, int offset, int origin = 0);
int FTELL(int handle);
int FLEN(int handle);
bool FTOP(int handle);
bool FBOT(int handle);
bool FBOF(int handle);
bool FEOF(int handle);

// The same on files past 2 GB: positions and lengths in full, -1 on failure. FSEEK, FTELL and
// FLEN answer as DOS does, below 2 GB.
std::int64_t FSEEK64(int handle, std::int64_t offset, int origin = 0);
std::int64_t FTELL64(int handle);
std::int64_t FLEN64(int handle);

// The host path of an existing file or directory named by a DOS path; nothing when there is none.
std::optional<std::string> hostPathOf(std::string_view name);

} // namespace qx
