// A pick list over a patterned background on the real terminal, for the end-to-end test: shows
// the list, then prints what it returned on the last row and waits for a key to end.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/registers.h"
#include "platform/host/clock.h"
#include "platform/host/curses/curses_terminal.h"
#include "platform/machine.h"
#include "platform/settings.h"
#include "ui/pick_list.h"

namespace {

// Each row says which it is, so a repaired row can be recognised exactly.
std::string backgroundRow(int row) {
    std::string s = "row" + std::to_string(100 + row).substr(1) + ":";
    while (s.size() < 80) s += static_cast<char>('a' + (s.size() + static_cast<std::size_t>(row)) % 26);
    return s;
}

int run() {
    qx::host::CursesTerminal term;
    qx::host::RealClock clock;
    qx::Machine machine(term, clock, qx::settingsFromEnvironment());
    qx::ConsoleScope console(machine);

    for (int row = 0; row < 24; ++row) qx::PRINT(row, 0, backgroundRow(row), 0x17);
    qx::PRINT(24, 0, "", 0x07, 80);
    qx::M_DATA(qx::kShadowPos, 3);
    qx::M_DATA(qx::kShadowAttr, 8);
    qx::M_TITLE("Fruit");
    qx::STANDARD(0x1F);
    qx::ENHANCED(0x70);

    const std::vector<std::string> options = {"Apple", "Banana", "Cherry", "Damson", "Elderberry", "Fig", "Grape"};
    int top = 3, left = 10, bottom = 16, right = 40;
    const int result = qx::MAXCHOICE(top, left, bottom, right, options);
    qx::PRINT(24, 0,
              "result=" + std::to_string(result) + " moved=" + std::to_string(qx::M_DATA(qx::kMoved)) +
                  " top=" + std::to_string(top) + " left=" + std::to_string(left) + " press a key",
              0x07, 80);
    qx::WAITKEY(0);
    return 0;
}

} // namespace

int main() {
    try {
        return run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pick_demo: %s\n", e.what());
        return 1;
    }
}
