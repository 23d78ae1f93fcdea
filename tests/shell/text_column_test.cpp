// The menu tables' column of texts against a plain model (a vector of strings): every change
// the loader, the sort and the menu editor make, in a random order, and the texts read back.
#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "shell/text_column.h"

namespace qx {
namespace {

std::string textOf(std::mt19937& rng) {
    // Empty texts, short ones, and long ones that make the replaced bytes pile up.
    const std::size_t n = rng() % 4 == 0 ? rng() % 300 : rng() % 6;
    std::string t;
    for (std::size_t i = 0; i < n; ++i) t += static_cast<char>(rng() % 256);
    return t;
}

TEST(TextColumn, AgreesWithAListOfStringsThroughEveryChange) {
    std::mt19937 rng(11);
    for (int round = 0; round < 40; ++round) {
        TextColumn c;
        std::vector<std::string> model;
        for (int step = 0; step < 600; ++step) {
            const std::size_t n = model.size();
            const std::size_t i = n ? rng() % n : 0;
            switch (rng() % 8) {
            case 0:
            case 1: {
                const std::string t = textOf(rng);
                c.push_back(t);
                model.push_back(t);
                break;
            }
            case 2: {
                const std::string t = textOf(rng);
                c.insert(i, t);
                model.insert(model.begin() + static_cast<std::ptrdiff_t>(i), t);
                break;
            }
            case 3:
                if (n) {
                    const std::string t = textOf(rng);
                    c.set(i, t);
                    model[i] = t;
                }
                break;
            case 4:
                // A row set from a view of another row of the same column.
                if (n) {
                    const std::size_t from = rng() % n;
                    c.set(i, c.view(from));
                    model[i] = model[from];
                }
                break;
            case 5:
                if (n) {
                    c.erase(i);
                    model.erase(model.begin() + static_cast<std::ptrdiff_t>(i));
                }
                break;
            case 6: {
                std::vector<std::uint32_t> order(n);
                std::iota(order.begin(), order.end(), 0u);
                std::shuffle(order.begin(), order.end(), rng);
                c.permute(order);
                std::vector<std::string> moved(n);
                for (std::size_t k = 0; k < n; ++k) moved[k] = model[order[k]];
                model.swap(moved);
                break;
            }
            case 7:
                if (rng() % 20 == 0) {
                    const std::size_t rows = rng() % 3;
                    c.assign(rows, n ? c.view(i) : "x");
                    model.assign(rows, n ? model[i] : "x");
                }
                break;
            }
            ASSERT_EQ(c.size(), model.size()) << "round " << round << " step " << step;
        }
        ASSERT_EQ(c, model) << "round " << round;
        ASSERT_EQ(c.lines(), model) << "round " << round;
        for (std::size_t k = 0; k < model.size(); ++k) ASSERT_EQ(c[k], model[k]);
    }
}

TEST(TextColumn, ReplacedAndErasedTextsDoNotPileUp) {
    TextColumn c{"a", "b"};
    const std::string big(1000, 'x');
    for (int i = 0; i < 10000; ++i) {
        c.set(0, i % 2 ? big : std::string(999, 'y'));
        c.push_back(big);
        c.erase(2);
        // The texts in use, and at most as many bytes again (and a little) of texts let go.
        ASSERT_LE(c.heldBytes(), 2 * (999 + 1 + 1000) + 4096) << i;
    }
    EXPECT_EQ(c, (std::vector<std::string>{big, "b"})); // the last text set
}

} // namespace
} // namespace qx
