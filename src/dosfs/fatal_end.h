#pragma once
// What a fatal end of the program must not leave behind, as the swap engine tells DOS.
#include <string_view>

namespace qx {

// A file removed should the program end by a signal or a fatal error (the memory file), until
// it is removed through DOS; an empty path forgets it.
void removeAtFatalEnd(std::string_view dosPath);
// The program's fatal end after a child ran: what the child left running is hung up, and the
// file is removed.
void hangUpChildren();

} // namespace qx
