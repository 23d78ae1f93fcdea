#include "menuedit/menu_save.h"

#include <set>

#include "dosfs/dosfs.h"
#include "menuedit/menu_rules.h"
#include "platform/dos/dos.h"
#include "platform/user_text.h"
#include "shell/program_state.h"
#include "ui/dialogs.h"

namespace qx::menuedit {

namespace {

constexpr std::uint16_t kReadOnly = 0x01;

std::string fileLine(const std::string& option, const std::string& command) {
    return ALLTRIM(option) + "]" + ALLTRIM(command);
}

// Appends the entries of a table, the first one behind the table's header.
void writeTable(std::vector<std::string>& out, const std::string& id, const MenuTable& t, bool hot) {
    bool first = true;
    std::set<int> builtInsLeft; // one of each built-in is the loader's; a repeat is the user's
    for (int i = 0; i < t.count(); ++i) {
        const std::string& o = t.options[static_cast<std::size_t>(i)];
        const std::string& c = t.commands[static_cast<std::size_t>(i)];
        if (hot && isBuiltInHot(o, c) && builtInsLeft.insert(c[1]).second) continue;
        out.push_back((first ? "#" + id + "]" : std::string()) + fileLine(o, c));
        first = false;
    }
}

// The menu data file's name as the host has it, so that the new file keeps its case.
std::string hostName(const std::string& dosPath, const std::string& fallback) {
    Dos* d = Dos::current();
    const auto host = d ? d->hostPathOf(dosPath) : std::nullopt;
    if (!host) return fallback;
    return host->substr(host->find_last_of('/') + 1);
}

bool readOnly(const std::string& dosPath) {
    Dos* d = Dos::current();
    if (!d) return false;
    const DosResult r = d->attributes(dosPath);
    return r.ok() && (r.value & kReadOnly) != 0;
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
        out.push_back((first ? std::string("#1]") : std::string()) + fileLine(o, c));
        first = false;
    }
    std::set<const MenuTable*> written;
    for (const std::string& c : s.LINE_CMD1()) {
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
    const std::string dat = s.WHERAT + "quillox.dat";
    const std::string bak = s.WHERAT + "quillox.bak";
    // A read-only menu file is the user's choice: it is not replaced. Without a menu file
    // there is nothing to back up, and the old backup is kept.
    if (!ISFILE(dat) || readOnly(dat)) {
        M_DISP2("Could not create backup file", "Modified Menu not Saved", s.NORM_DISP);
        return false;
    }
    const std::string name = s.WHERAT + hostName(dat, "quillox.dat");
    const std::vector<std::string> lines = menuFileLines(s);

    if (ISFILE(bak)) FERASE(bak);
    if (!FRENAME(dat, bak)) {
        M_DISP2("Could not create backup file", "Modified Menu not Saved", s.NORM_DISP);
        return false;
    }
    const auto restore = [&] {
        if (FRENAME(bak, name))
            M_DISP2("Trouble Saving Modified Menu", "Menu Backup Restored", s.NORM_DISP);
        else
            M_DISPLAY("Menu not saved.  Your menu is in quillox.bak", s.NORM_DISP);
        return false;
    };
    const int handle = FCREATE(name, 0);
    if (handle < 0) return restore();
    bool written = true;
    for (const std::string& line : lines) {
        if (!FWRITELINE(handle, line)) {
            written = false;
            break;
        }
    }
    // A close that fails may have lost what was written: it counts as a failed write.
    if (!FCLOSE(handle)) written = false;
    if (!written) {
        FERASE(name);
        return restore();
    }
    return true;
}

} // namespace qx::menuedit
