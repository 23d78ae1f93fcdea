// The viewer's prompts: the search (Alt-S, Alt-A) and another file (Alt-O).
#include <algorithm>
#include <optional>

#include "console/console.h"
#include "console/key_codes.h"
#include "dosfs/files.h"
#include "dosfs/strings.h"
#include "dosfs/textfile.h"
#include "filemgr/filemgr_internal.h"
#include "filemgr/viewer_state.h"
#include "platform/user_text.h"
#include "ui/file_naming.h"
#include "ui/input_field.h"

namespace qx::viewer {

namespace {

// A text typed in the status line after the prompt; nothing for Esc or a blank text.
std::optional<std::string> prompt(ViewerState& v, const char* label) {
    M_CSROFF();
    PRINT(v.bottom - 1, v.left + 1, label, v.statusColour);
    CSRON();
    FieldOptions options;
    options.attr = v.statusColour;
    const std::string typed = GETFIELD(v.bottom - 1, v.left + 7, v.width - 17, "", options);
    CSROFF();
    if (LASTKEY() == kEsc || ALLTRIM(typed).empty()) {
        MAXVSTAT(v, v.title);
        return std::nullopt;
    }
    return ALLTRIM(typed);
}

// Searches forward for the text as it was typed (the PC's characters) and, when it holds
// characters past ASCII, as a UTF-8 file holds them; the nearer match wins. Results and the
// position afterwards are FLOCATE's.
std::int64_t locate(int handle, const std::string& typed) {
    const std::int64_t from = FTELL64(handle);
    const std::int64_t asTyped = FLOCATE(handle, typed, true);
    if (usertext::isAscii(typed) || asTyped == -1 || asTyped == -3) return asTyped;
    FSEEK64(handle, from);
    const std::int64_t asUtf8 = FLOCATE(handle, usertext::cp437ToUtf8(typed), true);
    if (asUtf8 >= 0 && (asTyped < 0 || asUtf8 < asTyped)) return asUtf8;
    if (asTyped < 0) return asUtf8;
    FSEEK64(handle, asTyped);
    return asTyped;
}

} // namespace

void MAXFINDER(ViewerState& v) {
    if (ALLTRIM(v.search).empty() || v.lines < 1) return;
    FSEEK64(v.handle, v.offsets[0]);
    FADVANCE(v.handle, kReadWindow);
    if (locate(v.handle, filemgr::upperCase(ALLTRIM(v.search))) < 0) {
        FSEEK64(v.handle, v.offsets[0]);
        MAXVSTAT(v, "Not Found.... ");
        WAITKEY(38);
        return;
    }
    FBOL(v.handle, kReadWindow);
    MAXVIEWFIL(v, 0);
    MAXVIEWDSP(v, 0);
}

void askAndSearch(ViewerState& v) {
    if (v.width - 11 < 6 || v.lines < 1) return;
    const auto text = prompt(v, "Text: ");
    if (!text) return;
    v.search = *text;
    MAXVSTAT(v, "Searching.... ");
    MAXFINDER(v);
    MAXVSTAT(v, v.title);
}

void openAnother(ViewerState& v) {
    if (v.width - 11 - 14 < 1 || v.lines < 1) return;
    const auto name = prompt(v, "file: ");
    if (!name) return;
    const int handle = FOPEN(*name, 0);
    if (handle < 0) {
        MAXVSTAT(v, "Open Error....");
        WAITKEY(38);
        MAXVSTAT(v, v.title);
        return;
    }
    if (v.own) FCLOSE(v.handle);
    v.handle = handle;
    v.own = true;
    v.title = titleOf(*name);
    v.hoff = 1;
    MAXVIEWFIL(v, 0);
    MAXVIEWDSP(v, 0);
    MAXVSTAT(v, v.title);
}

std::string titleOf(const std::string& name) { return shownName(name, kTitleCells); }

} // namespace qx::viewer
