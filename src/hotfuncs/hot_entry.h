#pragma once
// A user's hot entry as the command processor runs it.
#include <string>

namespace qx {

// The entry's "]"-ended lines joined by line feeds, so they run as one command (a cd carries
// over to the next line), with the lines "cls" and "pause" turned into what they do in a batch
// and blank lines left out: an entry of blank lines gives the empty command.
std::string hotEntryCommand(const std::string& commandText);

} // namespace qx
