// quillox-menu: the menu shell on the user's terminal. The settings and the command line are
// read first, and a command line that asks for an answer (help, version, a scrambled
// password) gets it without a screen; then the home directory is tested, the PC is booted
// (the host, the machine, DOS, the console) and SHELLB runs; the scopes give everything back
// when it ends, its exit status becomes the program's, and a run started by hand says where
// its chosen entry went. A run that ended with a failure says why in one line on stderr, once
// the terminal is the user's again.
#include <cstdio>

#include "shell/shell.h"

#include "console/console.h"
#include "filemgr/filemgr.h"
#include "hotfuncs/hotfuncs.h"
#include "menuedit/menuedit.h"
#include "platform/dos/dos.h"
#include "platform/host/curses/real_host.h"
#include "platform/machine.h"
#include "platform/settings.h"
#include "shell/command_line.h"

int main(int argc, char** argv) {
    const qx::MachineSettings settings = qx::settingsFromEnvironment(argc, argv);
    if (const auto answered = qx::answerCommandLine(settings)) return *answered;
    qx::DosConfig config = qx::DosConfig::fromSettings(settings);
    if (const std::string problem = config.homeProblem(); !problem.empty()) {
        std::fprintf(stderr, "quillox: %s\n", problem.c_str());
        return qx::kFailureExit;
    }
    const int status = qx::runOnRealHost("quillox-menu", [&settings, &config](qx::RealHost& host) {
        qx::Machine machine(host.terminal, host.clock, settings);
        qx::DosScope dos(machine, std::move(config));
        qx::ConsoleScope console(machine);
        qx::MenuEditProcedures menuEdit;
        qx::HotFunctions hotFunctions;
        qx::FileManagerProcedures fileManager;
        return qx::SHELLB();
    });
    if (const std::string why = qx::endReason(); status != 0 && !why.empty())
        std::fprintf(stderr, "quillox: %s\n", why.c_str());
    qx::tellHandOver(settings);
    return status;
}
