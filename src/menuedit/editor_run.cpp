#include <optional>
#include <string>

#include "console/console.h"
#include "console/key_codes.h"
#include "menuedit/editor_state.h"
#include "menuedit/menuedit.h"

namespace qx::menuedit {

namespace {
constexpr int kClickKey = kAltEquals; // what the mouse trap delivers for a left press
constexpr int kLineLength = 256;

// One run of the text editor, the cursor starting where `from` left it (a first run: at the
// text's start).
TextEditResult editOnce(std::string_view text, int top, int left, int bottom, int right, void (*click)(),
                        usertext::Coding coding, std::string_view typedBreak, const TextEditResult& from) {
    const HotKeyProc taken = SETKEY(kClickKey, [click](const std::string&, int, const std::string&) { click(); });
    M_TRAPNEW();
    MOUSETRAP(0, kClickKey);
    M_TRAPSET();
    M_CSRON();
    KEYSTAT(true);
    TextEditOptions o;
    o.keyFunc = [](int mode, int line, int col) { return MFUNC(mode, line, col); };
    o.lineLength = kLineLength;
    o.tabWidth = 4;
    o.typedBreak = std::string(typedBreak);
    o.line = from.line, o.col = from.col, o.winRow = from.winRow, o.winCol = from.winCol;
    o.userText = coding;
    TextEditResult edited = EDITTEXT(text, top, left, bottom, right, o);
    KEYSTAT(false);
    M_CSROFF();
    M_TRAPFREE();
    SETKEY(kClickKey, taken);
    return edited;
}
} // namespace

TextEditResult editUntilKept(const EditorState& state, std::string_view text, int top, int left, int bottom,
                             int right, void (*click)(), usertext::Coding coding, std::string_view typedBreak,
                             const KeepSaved& keep) {
    std::optional<std::string> refused; // the text of a refused save, which the next run edits
    TextEditResult edited;              // the first run starts at the text's start
    bool changed = false;
    for (;;) {
        edited = editOnce(refused ? *refused : text, top, left, bottom, right, click, coding, typedBreak, edited);
        changed = edited.changed = changed || edited.changed;
        if (state.RET_VAL != kEditSave || !edited.saved) return edited;
        if (keep(edited)) return edited;
        refused = std::move(edited.plain);
    }
}

} // namespace qx::menuedit
