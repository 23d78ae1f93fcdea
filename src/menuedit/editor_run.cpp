#include "console/console.h"
#include "console/key_codes.h"
#include "menuedit/editor_state.h"
#include "menuedit/menuedit.h"

namespace qx::menuedit {

namespace {
constexpr int kClickKey = kAltEquals; // what the mouse trap delivers for a left press
constexpr int kLineLength = 256;
} // namespace

TextEditResult editWithCaptions(std::string_view text, int top, int left, int bottom, int right, void (*click)(),
                                usertext::Coding coding, std::string typedBreak, CursorPlace at) {
    const HotKeyProc taken = SETKEY(kClickKey, [click](const std::string&, int, const std::string&) { click(); });
    M_TRAPNEW();
    MOUSETRAP(0, kClickKey);
    M_TRAPSET();
    M_CSRON();
    TextEditOptions o;
    o.keyFunc = [](int mode, int line, int col) { return MFUNC(mode, line, col); };
    o.lineLength = kLineLength;
    o.tabWidth = 4;
    o.typedBreak = std::move(typedBreak);
    o.line = at.line, o.col = at.col, o.winRow = at.winRow, o.winCol = at.winCol;
    o.userText = coding;
    TextEditResult edited = EDITTEXT(text, top, left, bottom, right, o);
    M_CSROFF();
    M_TRAPFREE();
    SETKEY(kClickKey, taken);
    return edited;
}

} // namespace qx::menuedit
