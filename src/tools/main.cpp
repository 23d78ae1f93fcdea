// quillox-keys: shows what the menu shell would read for each key and mouse event, so that
// users can check their terminal.
#include "console/console.h"
#include "platform/host/curses/real_host.h"
#include "platform/machine.h"
#include "tools/key_check.h"

int main() {
    return qx::runOnRealHost("quillox-keys", [](qx::RealHost& host) {
        qx::Machine machine(host.terminal, host.clock, qx::settingsFromEnvironment());
        qx::ConsoleScope console(machine);
        return qx::tools::runKeyCheck(machine);
    });
}
