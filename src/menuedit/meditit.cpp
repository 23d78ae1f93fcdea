// MEDITIT: the command-list editor, one command line per text line, with Save and Abort
// captions that a click works like Ctrl-W and Esc.
#include <optional>
#include <string>

#include "console/console.h"
#include "console/state_kept.h"
#include "dosfs/dosfs.h"
#include "menuedit/command_text.h"
#include "menuedit/editor_state.h"
#include "menuedit/menu_rules.h"
#include "menuedit/menuedit.h"
#include "menuedit/menumod_internal.h"
#include "shell/menu_text.h"
#include "shell/shell.h"
#include "ui/dialogs.h"
#include "ui/text_editor.h"

namespace qx {

namespace {

// The refusal for a new command text of the table, or an empty text. The file keeps texts
// trimmed, so a text is judged as it will be read back. One beginning with "^" would be taken
// for a built-in hot function: its entry could not be edited or deleted again and the save
// would leave it out; so would it leave out a main-menu entry linking to the hot functions.
std::string commandFault(ProgramState& s, const TextColumn& commands, const std::string& option,
                         const std::string& command) {
    const std::string id = menuedit::tableIdOf(s, commands);
    const std::string stored = ALLTRIM(command);
    if (stored.rfind('^', 0) == 0)
        return id == "h" ? "Hot Function commands can not begin with ^" : "Menu Commands can not begin with ^";
    if ((id == "1" || id.empty()) && menuedit::isHotLink(stored))
        return "Menu Commands can not link to the Hot Functions Menu";
    return menuedit::lineFault(id.empty() ? "1" : id, option, command);
}

} // namespace

bool MEDITIT(TextColumn& INARRAY, int WHICHONE, const TextColumn& TITLE) {
    using namespace menuedit;
    ProgramState& s = program();
    if (WHICHONE < 1 || WHICHONE > static_cast<int>(INARRAY.size()) || WHICHONE > static_cast<int>(TITLE.size()))
        return false;
    const auto at = static_cast<std::size_t>(WHICHONE - 1);
    const std::string option = shownText(ALLTRIM(TITLE[at]));
    if (!INARRAY[at].empty() && INARRAY[at][0] == '^') {
        M_DISPLAY(option + " can not be modified", s.NORM_DISP);
        return false;
    }
    const int m = s.MODEIN;
    const HelpNumberKept help{9};
    M_CSROFF();
    EditorState state;
    state.B = m - 7;
    state.R = 69;
    EditorRun run(state);

    const std::string captions = SAVESCREEN(m - 4, 10, m - 1, 71);
    ZRBOX(m - 4, 10, m - 2, 33, s.VCOLEHAN, 3, 8, 1, "", "");
    PRINT(m - 3, 12, "Cntl W Saves & Exits", s.VCOLEHAN);
    ZRBOX(m - 4, 46, m - 2, 70, s.VCOLEHAN, 3, 8, 1, "", "");
    PRINT(m - 3, 48, "Escape Aborts & Exits", s.VCOLEHAN);
    const std::string area = SAVESCREEN(3, 10, m - 6, 71);
    ZRBOX(3, 10, m - 7, 70, s.VCOLSTAN, 3, 8, 1, "[Modify Menu - " + option + "]", "");

    INSTEXT(m - 7, 15, "[Insert]", s.VCOLSTAN);
    BLANKTEXT("\xC4");
    // A save the menu could not keep is refused with the reason, and the user stays in the
    // editor with the text to mend it. Ctrl-W without a change is no change: nothing is said
    // and nothing is marked for saving.
    std::optional<std::string> accepted;
    const auto keep = [&](const TextEditResult& edited) {
        std::optional<std::string> command = edited.changed ? commandTextOf(edited.plain) : std::nullopt;
        if (!command || *command == INARRAY[at]) return true;
        if (const std::string fault = commandFault(s, INARRAY, TITLE[at], *command); !fault.empty()) {
            M_DISPLAY(fault, s.NORM_DISP);
            return false;
        }
        accepted = std::move(command);
        return true;
    };
    {
        const TextCursorKept cursor;
        CSRSET(1, 7);
        CSRON();
        editUntilKept(state, editorTextOf(INARRAY[at]), 4, 11, m - 8, 69, CLICKSAVE, menuCoding(s), "\r\n", keep);
    }
    CSROFF();
    RESTSCREEN(m - 4, 10, m - 1, 71, captions);

    const bool stored = accepted.has_value();
    if (stored) {
        INARRAY.set(at, *accepted);
        M_DISPLAY("Menu Commands Successfully Changed", s.CLOCK_DISP);
    }
    M_CSROFF();
    RESTSCREEN(3, 10, m - 6, 71, area);
    return stored;
}

} // namespace qx
