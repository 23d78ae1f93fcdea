#pragma once
// The state of one run of the command-list or file editor, which MFUNC reads and writes, and
// the text editor run that both editors share.
#include <functional>
#include <string>
#include <string_view>

#include "ui/text_editor.h"

namespace qx::menuedit {

struct EditorState {
    int RET_VAL = 0;      // MFUNC's last answer: 23 after Ctrl-W, 27 after an abort
    bool ALTERED = false; // the text was changed in this run
    int B = 0;            // row of the position indicator
    int R = 0;            // the indicator starts at column R - 30
};

// The state of the running editor; null when none runs.
EditorState* currentEditor();

// Makes a run's state current for MFUNC while the run lasts (the outer one comes back after).
class EditorRun {
public:
    explicit EditorRun(EditorState& state);
    ~EditorRun();
    EditorRun(const EditorRun&) = delete;
    EditorRun& operator=(const EditorRun&) = delete;

private:
    EditorState* outer_;
};

// Runs the text editor over the window with MFUNC as its key handler, a line length of 256 and
// tabs of 4, while a left press is delivered as key 387 to `click` (a caption's procedure).
// The mouse pointer and the status indicators show meanwhile; the binding and the trap are
// taken away afterwards. The text is the user's: plain ASCII and new lines take the coding given.
//
// A save (Ctrl-W) goes to `keep`, which stores the text or refuses it, telling the user why;
// a refused save brings the editor back with the edited text and the cursor where they were,
// so that the user can mend the text and save again, or leave (asked first, as the text was
// changed). The result is the last run's, `changed` when any run changed the text.
using KeepSaved = std::function<bool(const TextEditResult& saved)>;
TextEditResult editUntilKept(const EditorState& state, std::string_view text, int top, int left, int bottom,
                             int right, void (*click)(), usertext::Coding coding, std::string_view typedBreak,
                             const KeepSaved& keep);

} // namespace qx::menuedit
