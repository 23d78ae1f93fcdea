#pragma once
// What a program's main needs to run the emulated PC on the user's terminal: the host clock
// and the curses terminal (the program reads the machine settings itself, once, with
// settingsFromEnvironment). The terminal is made in curses_factory.cpp so that curses' macros
// (OK, ERR, ...) stay out of programs.
#include <cstdio>
#include <exception>
#include <memory>

#include "platform/host/clock.h"
#include "platform/host/terminal.h"

namespace qx {

namespace host {
std::unique_ptr<Terminal> makeCursesTerminal();
}

struct RealHost {
    host::RealClock clock;
    std::unique_ptr<host::Terminal> terminal_owner = host::makeCursesTerminal();
    host::Terminal& terminal = *terminal_owner;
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
