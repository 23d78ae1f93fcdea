// quillox-menu: the menu shell on the user's terminal. The PC is booted (the host, the
// machine, DOS, the console) and SHELLB runs; the scopes give everything back when it ends,
// and its exit status becomes the program's.
#include "shell/shell.h"

#include "console/console.h"
#include "hotfuncs/hotfuncs.h"
#include "platform/dos/dos.h"
#include "platform/host/curses/real_host.h"
#include "platform/machine.h"

int main() {
    return qx::runOnRealHost("quillox-menu", [](qx::RealHost& host) {
        qx::Machine machine(host.terminal, host.clock, host.settings);
        qx::DosScope dos(machine);
        qx::ConsoleScope console(machine);
        qx::HotFunctions hotFunctions;
        return qx::SHELLB();
    });
}
