// The search's scan checked against a plain model: fold a copy of the bytes, then find.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "dosfs/text_finder.h"

namespace qx::dosfs {
namespace {

// The bytes turned to one case (a-z and A-Z only), then the first place of the text.
std::size_t model(std::string bytes, const std::string& text, Fold fold) {
    for (char& c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (fold == Fold::ToCapitals && b >= 'a' && b <= 'z') c = static_cast<char>(b - 32);
        if (fold == Fold::ToSmall && b >= 'A' && b <= 'Z') c = static_cast<char>(b + 32);
    }
    const auto at = bytes.find(text);
    return text.empty() || at == std::string::npos ? TextFinder::kNotFound : at;
}

bool letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::size_t found(const std::string& bytes, const std::string& text, Fold fold) {
    return TextFinder(text, fold).find(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

TEST(TextFinder, ComparesAsTheFoldedBytesWould) {
    constexpr std::size_t no = TextFinder::kNotFound;
    struct Case {
        const char* bytes;
        const char* text;
        Fold fold;
        std::size_t at;
    };
    const Case cases[] = {
        {"xxabcxx", "ABC", Fold::ToCapitals, 2},
        {"xxAbCxx", "abc", Fold::ToSmall, 2},
        {"xxabcxx", "abc", Fold::ToCapitals, no}, // small letters are gone from folded bytes
        {"xxABCxx", "ABC", Fold::ToSmall, no},
        {"xxAbCxx", "AbC", Fold::None, 2},
        {"xxabCxx", "AbC", Fold::None, no},
        {"`{~\x7f" "@[^_", "@[^_", Fold::ToCapitals, 4}, // the neighbours of the letters stay apart
        {"@[^_" "`{~\x7f", "`{~\x7f", Fold::ToSmall, 4},
        {"\xE1\xC1", "\xC1", Fold::ToCapitals, 1}, // bytes above 7Fh are never folded
        {"aaab", "AAB", Fold::ToCapitals, 1},
        {"ab", "ABC", Fold::ToCapitals, no}, // longer than the bytes
        {"", "A", Fold::ToCapitals, no},
        {"zzzzq", "Q", Fold::ToCapitals, 4}, // at the last place
    };
    for (const Case& c : cases) {
        const std::string bytes = c.bytes, text = c.text;
        EXPECT_EQ(found(bytes, text, c.fold), c.at) << bytes << " / " << text;
        EXPECT_EQ(model(bytes, text, c.fold), c.at) << "the model: " << bytes << " / " << text;
    }
    EXPECT_TRUE(TextFinder("aB", Fold::ToCapitals).hopeless());
    EXPECT_TRUE(TextFinder("aB", Fold::ToSmall).hopeless());
    EXPECT_FALSE(TextFinder("aB", Fold::None).hopeless());
}

// Few distinct bytes, both cases and the letters' neighbours, so that the rare bytes stand
// often and the whole text is compared at many places, in every step width and in the tail.
TEST(TextFinder, AgreesWithTheModelOnDenseBytes) {
    std::mt19937 rng(20);
    const std::string alphabet = "aAbBzZ@`\xE1\xC1\r\n";
    const Fold folds[] = {Fold::ToCapitals, Fold::ToSmall, Fold::None};
    auto pick = [&](std::size_t n) {
        std::string s(n, ' ');
        for (char& c : s) c = alphabet[rng() % alphabet.size()];
        return s;
    };
    for (int round = 0; round < 6000; ++round) {
        const Fold fold = folds[round % 3];
        std::string text = pick(1 + rng() % (round % 7 == 0 ? 40 : 4));
        for (char& c : text) // mostly a text that can match under the fold
            if (rng() % 8 && fold != Fold::None && letter(c))
                c = static_cast<char>(fold == Fold::ToCapitals ? c & ~0x20 : c | 0x20);
        std::string bytes = pick(round % 50 == 0 ? 5000 + rng() % 200 : rng() % 200);
        if (rng() % 2 && bytes.size() >= text.size()) // planted, in cases of its own
            for (std::size_t k = 0, at = rng() % (bytes.size() - text.size() + 1); k < text.size(); ++k)
                bytes[at + k] = rng() % 2 && letter(text[k]) ? static_cast<char>(text[k] ^ 0x20) : text[k];
        ASSERT_EQ(found(bytes, text, fold), model(bytes, text, fold))
            << "round " << round << " text " << text << " in " << bytes.size() << " bytes";
    }
}

} // namespace
} // namespace qx::dosfs
