#pragma once
// The user's menu texts on the PC's screen: the names of the entries as the pick lists, titles
// and messages show them, the order they are sorted in, and the coding that text typed into
// the menus takes (the rule of platform/user_text.h, applied to the menu tables).
#include <string>
#include <string_view>
#include <vector>

#include "platform/user_text.h"
#include "shell/program_state.h"
#include "ui/pick_rows.h"

namespace qx {

// An entry's name (or any text of the user's) as it is shown, one cell a character.
std::string shownText(std::string_view text);
std::vector<std::string> shownTexts(const std::vector<std::string>& texts);
std::vector<std::string> shownTexts(const TextColumn& texts);

// A table's names as they are shown, made one at a time as a pick list asks for them, so that
// a menu of millions of entries is not copied to be shown. Names past the table's end (the
// table changed while its list was up) are empty.
class ShownOptions final : public PickRows {
public:
    explicit ShownOptions(const TextColumn& options) : options_(options) {}
    int count() const override { return static_cast<int>(options_.size()); }
    std::string_view row(int index) const override;
    int longest() const override;

private:
    const TextColumn& options_;
    mutable std::string shown_;
};

// Sorts a table by its names as they are shown (the PC's character codes, one a character),
// each command text staying with its name.
void sortMenuTable(MenuTable& table);

// The coding of the menu's plain ASCII and new texts: CP437 when every text of the menu past
// ASCII is CP437, else UTF-8. Password parts are left out; a byte-order mark counts as UTF-8.
usertext::Coding menuCoding(const ProgramState& s);
// How an entry's name is read, and text typed into it stored.
usertext::Coding textCoding(const ProgramState& s, std::string_view text);

} // namespace qx
