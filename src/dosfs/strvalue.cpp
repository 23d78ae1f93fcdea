// Any value as text, in the forms the shell displays them.
#include <cmath>
#include <cstdio>

#include "dosfs/strings.h"

namespace qx {

std::string STRVALUE(std::string_view v) { return std::string(v); }
std::string STRVALUE(const char* v) { return v ? std::string(v) : std::string(); }
std::string STRVALUE(const std::string& v) { return v; }
std::string STRVALUE(bool v) { return v ? "True" : "False"; }
std::string STRVALUE(int v) { return STRVALUE(static_cast<long long>(v)); }
std::string STRVALUE(long v) { return STRVALUE(static_cast<long long>(v)); }

// Whole numbers right-aligned in ten columns (wider when they need it).
std::string STRVALUE(long long v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%10lld", v);
    return buf;
}

// Other numbers the same way with two decimals.
std::string STRVALUE(double v) {
    if (!std::isfinite(v)) return std::string(10, '*');
    char buf[400];
    std::snprintf(buf, sizeof buf, "%13.2f", v);
    return buf;
}

std::string STRVALUE(const CalendarDate& v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", v.month % 100, v.day % 100, v.year % 100);
    return buf;
}

std::string STRVALUE(const Memo&) { return " "; }

} // namespace qx
