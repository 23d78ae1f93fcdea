// The password prompt of an entry whose command text holds a password part.
#include "console/console.h"
#include "dosfs/dosfs.h"
#include "platform/user_text.h"
#include "shell/main_loop.h"
#include "shell/shell.h"
#include "ui/dialogs.h"
#include "ui/input_field.h"

namespace qx {

bool CHECKPSWRD(std::string& command) {
    ProgramState& s = program();
    s.PSWRD = DECRYPT(ALLTRIM(command.substr(s.PAS2)));
    const int mid = s.MODEIN / 2;
    const std::string under = SAVESCREEN(mid - 1, 26, mid + 2, 55);
    ZRBOX(mid - 1, 26, mid + 1, 54, s.NORM_DISP, 3, 8, 0, "", "");
    PRINT(mid, 28, "Enter Password:", s.NORM_DISP);
    CSRON();
    FieldOptions options;
    options.masked = true;
    s.GETPSWRD = GETFIELD(mid, 44, kPasswordWidth, "", options);
    CSROFF();
    RESTSCREEN(mid - 1, 26, mid + 2, 55, under);
    // The keyboard gives the PC's characters; a password scrambled from a UTF-8 terminal
    // (quillox --scramble) holds the same characters in UTF-8: either form matches.
    const std::string typed = ALLTRIM(s.GETPSWRD);
    if (typed != s.PSWRD && usertext::cp437ToUtf8(typed) != s.PSWRD) return false;
    command = command.substr(0, s.PAS2 - 1);
    return true;
}

} // namespace qx
