#pragma once
// What a hot function takes away while it runs and puts back as it found it: the clock and
// the idle timeout (the console's own state has its scopes in console/state_kept.h).
#include <cstdint>
#include <string>

#include "console/bindings_taken.h"
#include "console/console.h"
#include "console/state_kept.h"

namespace qx {

// Stops the clock and the idle timeout when they run; both come back, the clock in its place
// on the main screen, when it ends.
class ClockStopped {
public:
    ClockStopped();
    ~ClockStopped();
    ClockStopped(const ClockStopped&) = delete;
    ClockStopped& operator=(const ClockStopped&) = delete;

private:
    bool clock_;
    std::string timeout_;
};

} // namespace qx
