// The menu tables' sort against a plain model: a stable sort by the texts as shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "shell/menu_text.h"
#include "shell/program_state.h"

namespace qx {
namespace {

TEST(MenuSort, AgreesWithAStableSortOfTheShownTexts) {
    std::mt19937 rng(3);
    // Long shared beginnings, equal texts, texts that end where the sort's steps end, NULs,
    // UTF-8 letters (sorted as they show) and bytes above 7Fh that are not UTF-8.
    const std::string pieces[] = {"  Entry number ", "0", "1", "a", "B", "\xC3\xA9", "\xE9", " ", "~", "1234567",
                                  std::string(1, '\0'), std::string(3, '\0')};
    for (int round = 0; round < 200; ++round) {
        MenuTable t;
        const int n = 1 + static_cast<int>(rng() % (round % 20 == 0 ? 3000 : 40));
        for (int i = 0; i < n; ++i) {
            std::string text;
            for (int p = static_cast<int>(rng() % 5); p >= 0; --p) text += pieces[rng() % std::size(pieces)];
            t.options.push_back(text);
            t.commands.push_back(std::to_string(i)); // tells equal texts apart
        }
        std::vector<std::size_t> order(t.options.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return shownText(t.options[a]) < shownText(t.options[b]); });
        MenuTable sorted = t;
        sortMenuTable(sorted);
        for (std::size_t k = 0; k < order.size(); ++k) {
            ASSERT_EQ(sorted.options[k], t.options[order[k]]) << "round " << round << " place " << k;
            ASSERT_EQ(sorted.commands[k], t.commands[order[k]]) << "round " << round << " place " << k;
        }
    }
}

} // namespace
} // namespace qx
