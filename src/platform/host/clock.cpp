#include "platform/host/clock.h"

namespace qx::host {

namespace {
// Days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar.
std::int64_t daysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}
} // namespace

LocalMicros makeLocal(int year, int month, int day, int hour, int minute, int second) {
    return (daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second) *
           1'000'000LL;
}

CivilTime civil(LocalMicros t) {
    std::int64_t days = t / kMicrosPerDay;
    std::int64_t rest = t % kMicrosPerDay;
    if (rest < 0) {
        rest += kMicrosPerDay;
        --days;
    }
    CivilTime c{};
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    c.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    c.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    c.year = static_cast<int>(yoe + era * 400 + (c.month <= 2));
    c.weekday = static_cast<int>(((days % 7) + 11) % 7); // 1970-01-01 was a Thursday
    const std::int64_t secs = rest / 1'000'000;
    c.micros = static_cast<int>(rest % 1'000'000);
    c.hour = static_cast<int>(secs / 3600);
    c.minute = static_cast<int>(secs / 60 % 60);
    c.second = static_cast<int>(secs % 60);
    return c;
}

RealClock::RealClock() : start_steady_(std::chrono::steady_clock::now()) {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    tm local{};
    localtime_r(&ts.tv_sec, &local);
    start_local_ = makeLocal(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                             local.tm_min, local.tm_sec) +
                   ts.tv_nsec / 1000;
}

LocalMicros RealClock::now() const {
    const auto elapsed = std::chrono::steady_clock::now() - start_steady_;
    return start_local_ + std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
}

FakeClock::FakeClock(int year, int month, int day, int hour, int minute, int second)
    : now_(makeLocal(year, month, day, hour, minute, second)) {}

} // namespace qx::host
