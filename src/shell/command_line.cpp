// The command line's answers, and the word after a run started by hand.
#include "shell/command_line.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "dosfs/strings.h"
#include "platform/host/secret_line.h"
#include "platform/shell_end.h"
#include "platform/user_text.h"
#include "shell/main_loop.h"

#ifndef QX_VERSION
#error "QX_VERSION names the version, from the build"
#endif

namespace qx {

namespace {

constexpr const char* kHelp =
    "Usage: %s [OPTION]\n"
    "A full-screen menu shell: choose an entry of your menus, and its commands run\n"
    "in this terminal. The menus are the file Quillox.dat in the home directory.%s\n"
    "\n"
    "Options:\n"
    "  -h, --help      show this help and end\n"
    "  -V, --version   show the version and end\n"
    "  --scramble      read a password twice, unseen, and print it scrambled with\n"
    "                  QUILLOX_KEY, to follow an entry's password mark (B3h)\n"
    "\n"
    "Keys:\n"
    "  F1       help for the screen in use    F10     the hot-function menu\n"
    "  Alt-Z    a shell (exit comes back)     Alt-F   the file manager\n"
    "  Alt-F10  the free memory               Alt-X   leave at once\n"
    "  The cursor keys and first letters move, Enter chooses, Esc goes back.\n"
    "\n"
    "Settings (environment variables; see quillox(1)):\n"
    "  QUILLOX_HOME    the home directory    QUILLOX_DRIVES    C=/,D=/mnt/usb\n"
    "  QUILLOX_KEY     the password key      QUILLOX_LOCKED    1 locks the menu\n"
    "  QUILLOX_MOUSE   off: no mouse         QUILLOX_EDIT_MAX  the editor's limit\n"
    "  QUILLOX_ADAPTER, QUILLOX_SNOW, QUILLOX_EMS, QUILLOX_EMS_PAGES: the PC;\n"
    "  COMSPEC, SHELL: the command processor; QUILLOX_MENU: the script's program\n"
    "\n"
    "Files, in the home ($QUILLOX_HOME; the script's: ~/.local/share/quillox):\n"
    "  Quillox.dat  the menus (quillox.bak: as before the last edit)\n"
    "  Quillox.prm  colours, window places, the file manager's screen mode\n"
    "  thetemp.bat  the chosen entry's commands, which the quillox script runs\n"
    "  menuhlp.dbf, menuhlp.dbt, menuhlp.ntx  the help texts\n"
    "\n"
    "Exit status:\n"
    "  0  the menu was left (Esc and Yes, Alt-X)\n"
    "  1  a failure was reported: a faulty Quillox.dat, a file that could not be\n"
    "     written, a batch the script refused\n"
    "  2  an argument not understood; 2 or 9: a fatal failure after a shell\n";

// Bytes a scrambled password cannot hold in the menu file: a line's ends and the characters
// its reader changes (NUL, tab, Ctrl-Z), the end of a command line, and the password mark.
bool unusableInMenuFile(unsigned char c) {
    return c == 0 || c == '\t' || c == '\n' || c == '\r' || c == 0x1A || c == ']' ||
           c == static_cast<unsigned char>(usertext::kPasswordMark);
}

// The form as a terminal can show it: printf's octal escapes for the bytes past ASCII.
std::string escaped(const std::string& form) {
    std::string out;
    for (char ch : form) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x21 && c < 0x7F && c != '\\' && c != '\'' && c != '%') {
            out.push_back(ch);
            continue;
        }
        char code[5];
        std::snprintf(code, sizeof code, "\\%03o", c);
        out += code;
    }
    return out;
}

// The status of an answer printed on standard output: 0, or 1 with the reason on stderr when
// it could not be written (a full disk, a closed pipe).
int answered(const char* name) {
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return 0;
    std::fprintf(stderr, "%s: cannot write to standard output: %s\n", name, std::strerror(errno));
    return kFailureExit;
}

// A password typed at the prompt, or nothing when none was (said on stderr).
std::optional<std::string> typedPassword(const char* name, const char* prompt) {
    host::SecretLine typed = host::readSecretLine(prompt);
    if (typed.end == host::SecretEnd::NoTerminal)
        std::fprintf(stderr, "%s: --scramble reads the password from a terminal\n", name);
    else if (typed.end == host::SecretEnd::InputEnded)
        std::fprintf(stderr, "%s: the input ended before a password was typed; nothing was scrambled\n", name);
    else
        return std::move(typed.text);
    return std::nullopt;
}

int scramble(const MachineSettings& settings) {
    const char* name = programName(settings);
    const auto first = typedPassword(name, "Password: ");
    if (!first) return kFailureExit;
    const auto again = typedPassword(name, "Again: ");
    if (!again) return kFailureExit;
    if (*again != *first) {
        std::fprintf(stderr, "%s: the two passwords differ; nothing was scrambled\n", name);
        return kFailureExit;
    }
    const Scrambled s = scrambledPassword(*first, settings.scramble_key);
    if (!s.problem.empty()) {
        std::fprintf(stderr, "%s: %s\n", name, s.problem.c_str());
        return kFailureExit;
    }
    // Bytes for a file or a command substitution; on a terminal, what printf makes them from.
    const std::string out = ::isatty(STDOUT_FILENO) ? escaped(s.form) : s.form;
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fputc('\n', stdout);
    return answered(name);
}

} // namespace

const char* programName(const MachineSettings& settings) { return settings.launched ? "quillox" : "quillox-menu"; }

Scrambled scrambledPassword(const std::string& typed, const std::string& key) {
    // Blanks around a password are not part of it when it is tested.
    const std::string password = ALLTRIM(typed);
    if (password.empty()) return {"", "the password is empty"};
    if (usertext::cellCount(password, usertext::codingOf(password)) > static_cast<std::size_t>(kPasswordWidth))
        return {"", "a password has at most " + std::to_string(kPasswordWidth) + " characters"};
    std::string form = DECRYPT(password, key);
    bool usable = form.front() != ' ' && form.back() != ' ';
    for (char c : form) usable = usable && !unusableInMenuFile(static_cast<unsigned char>(c));
    if (!usable)
        return {"", "with this QUILLOX_KEY the scrambled password holds a character the menu file cannot "
                    "keep; choose another password or key"};
    return {form, ""};
}

std::optional<int> answerCommandLine(const MachineSettings& settings) {
    const char* name = programName(settings);
    switch (settings.request) {
    case Request::Menu:
        return std::nullopt;
    case Request::Help:
        std::printf(kHelp, name,
                    settings.launched ? "" : "\nStart it as quillox: that script runs the chosen entry's commands.");
        return answered(name);
    case Request::Version:
        std::printf("%s " QX_VERSION "\n", name);
        return answered(name);
    case Request::Scramble:
        return scramble(settings);
    case Request::BadArgument: {
        const char* why = settings.argument_fault == ArgumentFault::UnknownOption  ? "unknown option"
                          : settings.argument_fault == ArgumentFault::SecondOption ? "takes one option, not also"
                                                                                   : "takes no arguments, not";
        std::fprintf(stderr, "%s: %s '%s' (%s --help lists the options)\n", name, why, settings.bad_argument.c_str(),
                     name);
        return kUsageExit;
    }
    }
    return std::nullopt;
}

void tellHandOver(const MachineSettings& settings) {
    if (settings.launched || launchedBatch().empty()) return;
    std::fprintf(stderr,
                 "quillox-menu: the chosen entry's commands are in %s and were not run; choices run when "
                 "Quillox is started as quillox\n",
                 launchedBatch().c_str());
}

} // namespace qx
