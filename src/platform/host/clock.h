#pragma once
// Time source of the emulated PC. The real clock follows the host; the fake clock moves only
// when told to, so timed behaviour (idle timeouts, the on-screen clock) is tested in microseconds.
#include <chrono>
#include <cstdint>
#include <ctime>

namespace qx::host {

// Microseconds of local wall-clock time since 1970-01-01 00:00 local (not UTC): the calendar
// date and the time of day are read straight off it.
using LocalMicros = std::int64_t;

class Clock {
public:
    virtual ~Clock() = default;
    // Local time now, advancing monotonically while the program runs.
    virtual LocalMicros now() const = 0;
};

// Local wall time taken once at start-up, then advanced by the steady clock, so that host
// clock adjustments never make the tick count jump backwards.
class RealClock final : public Clock {
public:
    RealClock();
    LocalMicros now() const override;

private:
    LocalMicros start_local_;
    std::chrono::steady_clock::time_point start_steady_;
};

class FakeClock final : public Clock {
public:
    // Starts at the given local date and time.
    explicit FakeClock(int year = 2001, int month = 3, int day = 20, int hour = 9, int minute = 0,
                       int second = 0);
    LocalMicros now() const override { return now_; }
    void set(LocalMicros t) { now_ = t; }
    void advance(LocalMicros micros) { now_ += micros; }

private:
    LocalMicros now_;
};

// Calendar helpers on local micros.
LocalMicros makeLocal(int year, int month, int day, int hour, int minute, int second);
struct CivilTime {
    int year, month, day, hour, minute, second, micros, weekday; // weekday 0 = Sunday
};
CivilTime civil(LocalMicros t);

constexpr LocalMicros kMicrosPerDay = 86'400'000'000LL;

} // namespace qx::host
