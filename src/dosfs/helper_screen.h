#pragma once
// The screen the string helpers measure and draw on (AREPLICATE, the width UNTRIM takes by
// default), with the source of its current colour. A HelperScreenScope makes one current for
// its life; without one, the machine of the current DOS serves, with colour 07h.
#include <functional>

namespace qx {

class Machine;

class HelperScreenScope {
public:
    HelperScreenScope(Machine& machine, std::function<int()> currentColour);
    ~HelperScreenScope();
    HelperScreenScope(const HelperScreenScope&) = delete;
    HelperScreenScope& operator=(const HelperScreenScope&) = delete;

private:
    Machine* previousMachine_;
    std::function<int()> previousColour_;
};

Machine* helperScreenMachine(); // null when no screen is current and no DOS is booted
int helperScreenColumns();      // 80 without a screen
int helperCurrentColour();      // 07h without a screen's colour

} // namespace qx
