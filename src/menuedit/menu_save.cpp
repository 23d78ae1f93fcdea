#include "menuedit/menu_save.h"

#include <set>

#include "dosfs/dosfs.h"
#include "menuedit/menu_rules.h"
#include "platform/dos/dos_errors.h"
#include "platform/user_text.h"
#include "shell/file_messages.h"
#include "shell/menu_loader.h"
#include "shell/program_state.h"
#include "ui/dialogs.h"
#include "ui/file_naming.h"

namespace qx::menuedit {

namespace {

// An entry's line: the texts without their outer blanks, as the file keeps them, except where
// the loader would then read them as something else. An option text beginning with "#" opens
// a table on any line but the table's first, and a command text that begins with "@" or "^"
// only after blanks would turn into a link or a built-in: such a text keeps one blank. A link
// without a "]" keeps its blanks at the end, which belong to the id it names.
std::string fileLine(const std::string& option, const std::string& command, bool first) {
    std::string o = ALLTRIM(option), c = ALLTRIM(command);
    if (!first && !o.empty() && o[0] == '#') o.insert(0, " ");
    if (!c.empty() && (c[0] == '@' || c[0] == '^') && command[0] != c[0]) c.insert(0, " ");
    if (isLink(command) && command.find(']') == std::string::npos) c = command;
    return o + "]" + c;
}

// Appends the entries of a table, the first one behind the table's header.
void writeTable(std::vector<std::string>& out, const std::string& id, const MenuTable& t, bool hot) {
    bool first = true;
    std::set<int> builtInsLeft; // one of each built-in is the loader's; a repeat is the user's
    for (int i = 0; i < t.count(); ++i) {
        const std::string& o = t.options[static_cast<std::size_t>(i)];
        const std::string& c = t.commands[static_cast<std::size_t>(i)];
        if (hot && isBuiltInHot(o, c) && builtInsLeft.insert(c[1]).second) continue;
        out.push_back((first ? "#" + id + "]" : std::string()) + fileLine(o, c, first));
        first = false;
    }
}


// Whether the new contents, read back as the next start will read them, give the same menus.
bool loadsAgain(ProgramState& s, int handle) {
    std::vector<FileLine> lines;
    if (!AFILEREAD(handle, lines, true)) return false;
    ProgramState again;
    return buildMenuTables(again, lines).empty() && sameMenus(s, again);
}

// Where a menu edited while another program replaced the menu file is kept: quillox.new, or
// when an earlier save keeps a menu there, the first free one of quillox.n01 to quillox.n99.
std::vector<std::string> keptMenuNames(const std::string& home) {
    std::vector<std::string> names{home + "quillox.new"};
    for (int i = 1; i <= 99; ++i) names.push_back(home + "quillox.n" + (i < 10 ? "0" : "") + std::to_string(i));
    return names;
}

bool notSaved(const char* why, const char* what) {
    M_DISP2(why, what, program().NORM_DISP);
    return false;
}

} // namespace

std::vector<std::string> menuFileLines(ProgramState& s) {
    std::vector<std::string> out;
    bool hotEntryLeftOut = false;
    bool first = true;
    for (int i = 0; i < s.TABLE1(); ++i) {
        const std::string& o = s.OPTION1()[static_cast<std::size_t>(i)];
        const std::string& c = s.LINE_CMD1()[static_cast<std::size_t>(i)];
        if (!hotEntryLeftOut && o == kHotEntry && c == kHotLink) {
            hotEntryLeftOut = true;
            continue;
        }
        out.push_back((first ? std::string("#1]") : std::string()) + fileLine(o, c, first));
        first = false;
    }
    std::set<const MenuTable*> written;
    for (const std::string_view c : s.LINE_CMD1()) {
        const MenuTable* t = linkedTable(s, c);
        if (!t || !written.insert(t).second) continue;
        const bool hot = t == &s.MENUH;
        writeTable(out, hot ? "h" : linkId(c), *t, hot);
    }
    if (s.menuByteOrderMark && !out.empty()) out.front().insert(0, usertext::kByteOrderMark);
    return out;
}

bool SAVEMENU() {
    ProgramState& s = program();
    M_MESSAGE("Saving Modified Menu.  This should be quick.");
    const std::string dat = s.WHERAT + "Quillox.dat";
    // A read-only menu file is the user's choice: it is not replaced.
    if (isReadOnly(dat)) return notSaved("Could not create backup file", "Modified Menu not Saved");
    const std::vector<std::string> lines = menuFileLines(s);
    std::uint16_t error = 0;
    const int handle = FREPLACE(dat, ReplaceMode::Kept, &error);
    if (handle < 0) {
        if (error != doserr::kRefusedLink) return notSaved("Trouble Saving Modified Menu", "Menu Backup Restored");
        tellRefusedLink(dat, s.NORM_DISP);
        return false;
    }
    // Until the commit the menu data file is untouched: a failure before leaves it as it was.
    // The lines, each ended by CR LF, go in one write.
    std::string text;
    for (const std::string& line : lines) text.append(line).append("\r\n");
    if (FWRITE(handle, text) != static_cast<int>(text.size())) {
        FABANDON(handle);
        return notSaved("Trouble Saving Modified Menu", "Menu Backup Restored");
    }
    if (!loadsAgain(s, handle)) {
        FABANDON(handle);
        return notSaved("The edited menu would not load again", "Modified Menu not Saved");
    }
    // The file this copy loaded becomes the backup; a file another copy saved meanwhile is
    // never replaced: the edited menu goes beside it, and so is a menu kept there before.
    const dos::Committed done = FCOMMIT(handle, {s.WHERAT + "quillox.bak", s.menuIdentity, keptMenuNames(s.WHERAT)});
    if (done.conflict && done.ok()) {
        M_DISP2(fileMessage("", dat, " was changed since Quillox read it"),
                hostFileMessage("Your edited menu is kept in ", done.hostPath), s.NORM_DISP);
        return false;
    }
    if (done.backupFailed) return notSaved("Could not create backup file", "Modified Menu not Saved");
    if (!done.ok()) return notSaved("Trouble Saving Modified Menu", done.conflict ? "Modified Menu not Saved" : "Menu Backup Restored");
    if (s.menuIdentity) s.menuIdentity = done.identity;
    return true;
}

} // namespace qx::menuedit
