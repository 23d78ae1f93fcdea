#pragma once
// The help source: a plain text file of help texts, one record per help number, turned into
// the records of the help table.
//
//   # comment lines, before the first record only
//   @@ 1 Main menu          a record: its number, then a note for the writer
//   text lines ...          the record's text, up to the next "@@" line
//
// The source is UTF-8; the texts are stored in the PC character set. Lines end with CR LF in
// the stored text; a line wider than the help panel is wrapped at a blank with a soft break
// (8Dh 0Ah), as a memo editor stores its word wrap. Each text must fit the panel.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table/table_writer.h"

namespace qx::tools {

inline constexpr int kHelpColumns = 66;
inline constexpr int kHelpRows = 18;

// The line cut into rows of at most `width` characters, each break after the last blank that
// fits (a word wider than a row is cut), joined by soft breaks.
std::string softWrap(std::string_view line, int width);

// The records in the order of the source; nothing, with the line and the reason in `error`,
// for a malformed header, a repeated number, a character the PC cannot show, or a text that
// does not fit the panel.
std::optional<std::vector<table::MemoRecord>> parseHelpSource(std::string_view source, std::string* error);

} // namespace qx::tools
