// MEDIT: the file editor of the file manager. The whole file is read, edited as the user's
// text (by characters where a line is UTF-8) and written back byte for byte on Ctrl-W,
// replacing the file whole. The text lives on the host, so the largest file
// it opens is a setting (QUILLOX_EDIT_MAX), not what the emulated PC's memory has left.
#include <optional>
#include <string>

#include "console/console.h"
#include "console/registers.h"
#include "console/state_kept.h"
#include "dosfs/dosfs.h"
#include "dosfs/whole_file.h"
#include "menuedit/editor_state.h"
#include "menuedit/menuedit.h"
#include "platform/dos/dos_errors.h"
#include "platform/machine.h"
#include "shell/file_messages.h"
#include "shell/shell.h"
#include "ui/dialogs.h"
#include "ui/file_naming.h"
#include "ui/text_editor.h"

namespace qx {

namespace {

// The whole text replaces the file, which keeps its mode, group and links; a failure is told.
bool writeWhole(const std::string& file, const std::string& bytes) {
    const ProgramState& s = program();
    std::uint16_t error = 0;
    const int handle = FREPLACE(file, ReplaceMode::KeepHardLinks, &error);
    if (handle < 0 && error == doserr::kRefusedLink) {
        tellRefusedLink(file, s.NORM_DISP);
        return false;
    }
    const bool written = handle >= 0 && FWRITE(handle, bytes) == static_cast<int>(bytes.size());
    dos::Committed done;
    if (written) {
        done = FCOMMIT(handle);
    } else {
        if (handle >= 0) FABANDON(handle);
        done.error = doserr::kWriteFault;
    }
    if (done.ok()) return true;
    if (!done.copyLeft.empty())
        M_DISP2(fileMessage("Disk Write Error: ", file), hostFileMessage("The whole text is in ", done.copyLeft),
                s.NORM_DISP);
    else
        M_DISP2("Disk Write Error, Possible full disk condition", "Data not saved", s.NORM_DISP);
    return false;
}

void paintCaptions() {
    const int row = MAXROW() - 1, half = MAXCOL() / 2;
    PRINT(row, 0, std::string(static_cast<std::size_t>(MAXCOL() + 1), ' '), ENHANCED());
    PRINT(row, 3, "Press Cntl W to Save and Exit", ENHANCED());
    PRINT(row, half, "\xBA", ENHANCED());
    PRINT(row, half + 3, "Press Escape to Abort and Exit", ENHANCED());
}

} // namespace

void MEDIT(std::string_view MEMOFILE) {
    using namespace menuedit;
    const std::string file(MEMOFILE);
    std::string text;
    switch (readWholeFile(file, machine().settings().edit_max, text)) {
    case WholeRead::TooLarge: M_DISPLAY(fileMessage("Not enough memory available to edit ", file)); return;
    case WholeRead::Unreadable: M_DISPLAY(fileMessage("Unable to read ", file)); return;
    case WholeRead::Read: break;
    }
    const HelpNumberKept help{9};
    EditorState state;
    state.B = M_DATA(kLowestRow) - 1;
    state.R = MAXCOL();
    EditorRun run(state);
    const int B = state.B, R = state.R;
    const std::string area = SAVESCREEN(1, 0, B + 1, R);
    paintCaptions();
    ZRBOX(1, 0, B, R, STANDARD(), 0, 8, 1, "", "");
    INSTEXT(1, R - 15, "[Insert]", STANDARD());
    BLANKTEXT("\xC4");
    // A save that fails keeps the user in the editor: the user can make room and save again.
    editUntilKept(state, text, 2, 1, B - 1, R - 1, CLICKS2, usertext::textCoding(text), TEXTLINEEND(text),
                  [&file](const TextEditResult& edited) {
                      if (edited.plain.empty()) return true;
                      if (!writeWhole(file, edited.plain)) return false;
                      M_DISPLAY("File successfully saved");
                      M_CSROFF();
                      return true;
                  });
    RESTSCREEN(1, 0, B + 1, R, area);
}

} // namespace qx
