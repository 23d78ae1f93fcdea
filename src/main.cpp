// quillox-menu: the menu shell on the user's terminal. The settings are read and the home
// directory is tested first; then the PC is booted (the host, the machine, DOS, the console)
// and SHELLB runs; the scopes give everything back when it ends, and its exit status becomes
// the program's.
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

int main() {
    const qx::MachineSettings settings = qx::settingsFromEnvironment();
    qx::DosConfig config = qx::DosConfig::fromSettings(settings);
    if (const std::string problem = config.homeProblem(); !problem.empty()) {
        std::fprintf(stderr, "quillox: %s\n", problem.c_str());
        return qx::kFailureExit;
    }
    return qx::runOnRealHost("quillox-menu", [&settings, &config](qx::RealHost& host) {
        qx::Machine machine(host.terminal, host.clock, settings);
        qx::DosScope dos(machine, std::move(config));
        qx::ConsoleScope console(machine);
        qx::MenuEditProcedures menuEdit;
        qx::HotFunctions hotFunctions;
        qx::FileManagerProcedures fileManager;
        return qx::SHELLB();
    });
}
