#pragma once
// What a program's main needs to run the emulated PC on the user's terminal: the host clock,
// the curses terminal and the machine settings from the environment. Header-only, since the
// settings belong to the emulated PC above this folder; programs link both.
#include <cstdio>
#include <exception>

#include "platform/host/clock.h"
#include "platform/host/curses/curses_terminal.h"
#include "platform/settings.h"

namespace qx {

struct RealHost {
    host::RealClock clock;
    host::CursesTerminal terminal;
    MachineSettings settings = settingsFromEnvironment();
};

// Runs body(RealHost&) and returns its result. An error ends the program with status 1 and a
// message printed after the terminal has been given back.
template <class Body>
int runOnRealHost(const char* program, Body body) {
    try {
        RealHost host;
        return body(host);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", program, e.what());
        return 1;
    }
}

} // namespace qx
