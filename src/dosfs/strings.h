#pragma once
// String and array helpers shared by every subsystem. Texts are bytes of the PC character set;
// positions count from 1; a blank is the space character only, never a tab.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "platform/calendar.h"

namespace qx {

class Machine;

// ---------------------------------------------------------------- trimming and filling
std::string ALLTRIM(std::string_view s);
std::string UNTRIM(std::string_view s, int n, std::string_view fill = " ");
std::string LEFT(std::string_view s, int n);
std::string RIGHT(std::string_view s, int n);
// width 0 means the number of screen columns.
std::string STRCENTER(std::string_view s, int width = 0, std::string_view fill = " ");

// ---------------------------------------------------------------- characters
// Where a function looks at a character c given as text, it uses its first character.
int CHRCOUNT(char c, std::string_view s);
int CHRCOUNT(std::string_view c, std::string_view s);
bool CHRFOUND(std::string_view a, std::string_view b);
std::string CHRSWAP(std::string_view s, std::string_view c, std::string_view r = "");
int ATLAST(char c, std::string_view s);
int ATLAST(std::string_view c, std::string_view s);
int OCCURENCE(std::string_view x, std::string_view s);

// ---------------------------------------------------------------- fields and numbers
std::string STREXTRACT(std::string_view s, std::string_view d, int n);
std::string COMMA(std::string_view s);
// Parenthesised so that a TEST macro (the test framework's) cannot take the name over.
bool(TEST)(long a, long b);
// The text before the next separator ("|" with bar, else "+" when s holds one, else "/");
// s becomes the text after it.
std::string GETNUM(std::string& s, bool bar = false);

// A memo field's value: STRVALUE shows it as one blank.
struct Memo {
    std::string text;
};
std::string STRVALUE(std::string_view v);
std::string STRVALUE(const char* v);
std::string STRVALUE(const std::string& v);
std::string STRVALUE(bool v);
std::string STRVALUE(int v);
std::string STRVALUE(long v);
std::string STRVALUE(long long v);
std::string STRVALUE(double v);
std::string STRVALUE(const CalendarDate& v); // MM/DD/YY
std::string STRVALUE(const Memo& v);

// ---------------------------------------------------------------- arrays
int AMAX(const std::vector<int>& array);
double AMAX(const std::vector<double>& array);
int AMAXSTRLEN(const std::vector<std::string>& array);
int ATEST(char c, const std::vector<std::string>& array, int start = 1);
int ATEST(std::string_view c, const std::vector<std::string>& array, int start = 1);
// The same over `count` elements that are asked for one at a time.
int ATEST(char c, std::size_t count, const std::function<std::string_view(std::size_t)>& element, int start = 1);

// Sorts a ascending and reorders the other arrays with it. Texts compare by character codes,
// a text that is the start of a longer one first. Arrays of unequal length are left as they
// are and the result is false.
template <class A, class... Rest>
bool MARRYSORT(std::vector<A>& a, std::vector<Rest>&... rest) {
    static_assert(sizeof...(Rest) <= 3, "MARRYSORT takes one to four arrays");
    if (((rest.size() != a.size()) || ...)) return false;
    std::vector<std::size_t> order(a.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) { return a[x] < a[y]; });
    auto apply = [&order](auto& v) {
        std::remove_reference_t<decltype(v)> sorted;
        sorted.reserve(v.size());
        for (std::size_t i : order) sorted.push_back(std::move(v[i]));
        v = std::move(sorted);
    };
    apply(a);
    (apply(rest), ...);
    return true;
}

// ---------------------------------------------------------------- scrambling
// The key is repeated over s; an empty key changes nothing. Without a key, the machine's
// QUILLOX_KEY setting (the bytes A0h-A5h when no DOS is booted).
std::string DECRYPT(std::string_view s);
std::string DECRYPT(std::string_view s, std::string_view key);
std::string defaultScrambleKey();

// ---------------------------------------------------------------- screen
// Writes s count times into the text screen from (row, col); a negative count writes s
// reversed, moving left. A negative colour means the current colour.
void AREPLICATE(int row, int col, std::string_view s, int count, int colour = -1);
// (The screen they draw on and measure: dosfs/helper_screen.h.)

} // namespace qx
