// Files past 2 GB through the 64-bit positions, and the search in large blocks checked against
// a plain model.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <random>

#include "dos_rig.h"
#include "dosfs/dosfs.h"

namespace qx {
namespace {

using testing::DosRig;

constexpr std::int64_t kPast2G = 2'147'483'648LL + 4096;

// A sparse file: a first line, nothing (NULs) up to kPast2G, then lines there.
void sparse(DosRig& r, const std::string& name, const std::string& tail) {
    r.tree.write(name, "first line\r\n");
    const int fd = ::open(r.tree.path(name).c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, tail.data(), tail.size(), kPast2G), static_cast<ssize_t>(tail.size()));
    ::close(fd);
}

TEST(LargeFiles, LinesPastTwoGigabytesAreReadBothWaysAndFound) {
    DosRig r;
    sparse(r, "c/BIG.TXT", "\r\nalpha\r\nNeedle beta\r\nomega\r\n");
    const int h = FOPEN("C:\\BIG.TXT", 0);
    ASSERT_GE(h, 0);
    const std::int64_t length = kPast2G + 29;
    EXPECT_EQ(FLEN64(h), length);
    EXPECT_EQ(FLEN(h), 2'147'483'647) << "as DOS sees it";
    EXPECT_EQ(FSEEK(h, 0, 2), 2'147'483'647);
    EXPECT_EQ(FSEEK64(h, 0, 2), length);
    EXPECT_EQ(FTELL(h), -1) << "a position DOS cannot tell";

    // A line starts just after the CR that ends the one before; its LF is passed over.
    EXPECT_EQ(FREWIND(h), kPast2G + 21);
    EXPECT_EQ(FREADLINE(h), "omega");
    EXPECT_EQ(FTELL64(h), length - 1);
    FSEEK64(h, kPast2G + 15);
    EXPECT_EQ(FBOL(h), kPast2G + 8);
    EXPECT_EQ(FREADLINE(h), "Needle beta");
    FSEEK64(h, kPast2G + 2);
    EXPECT_EQ(FADVANCE(h), kPast2G + 8);

    FSEEK64(h, kPast2G - 3'000'000); // a few chunks of NULs before the text
    EXPECT_EQ(FLOCATE(h, "NEEDLE", true), kPast2G + 9);
    EXPECT_EQ(FTELL64(h), kPast2G + 9);
    FSEEK64(h, kPast2G + 10);
    EXPECT_EQ(FLOCATE(h, "NEEDLE", true), -2);
    EXPECT_EQ(FTELL64(h), kPast2G + 10);
    EXPECT_TRUE(FCLOSE(h));
}

// The first place at or after `from` where the text stands in the bytes turned to one case.
std::int64_t modelLocate(std::string bytes, std::size_t from, const std::string& text, std::optional<bool> toUpper) {
    if (toUpper)
        for (char& c : bytes) c = static_cast<char>(*toUpper ? std::toupper(static_cast<unsigned char>(c)) : std::tolower(static_cast<unsigned char>(c)));
    const auto at = bytes.find(text, from);
    return text.empty() || at == std::string::npos ? -2 : static_cast<std::int64_t>(at);
}

TEST(LargeFiles, TheSearchAgreesWithAPlainModelAcrossItsBlocks) {
    DosRig r;
    std::mt19937 rng(12);
    // Every text holds an N or a dot, which the filling lacks: only the planted one matches.
    // Bytes above 7Fh that look like letters in their low seven bits stay as they are.
    const std::string alphabet = "aAbB\r\n\xE1\xC1";
    const std::string needles[] = {"NAB", "nab", "NaB", ".b", "anB.A", "n\xE1"};
    const std::optional<bool> modes[] = {true, false, std::nullopt};
    constexpr std::size_t kBlock = 256u << 10; // the search reads blocks at multiples of this
    for (int round = 0; round < 18; ++round) {
        const std::string& needle = needles[round % 6];
        const std::optional<bool> mode = modes[round % 3];
        const std::size_t from = rng() % 5000;
        const std::size_t seam = kBlock * (1 + round % 4); // the first, or a later one
        std::string bytes(seam + 100 + rng() % 64, '.');
        for (char& c : bytes) c = alphabet[rng() % alphabet.size()];
        // Planted in a case of its own across the seam of two blocks.
        std::string planted = needle;
        for (char& c : planted) c = rng() % 2 ? static_cast<char>(std::toupper(c)) : static_cast<char>(std::tolower(c));
        bytes.replace(seam - 1 - rng() % (planted.size() - 1), planted.size(), planted);
        r.tree.write("c/HAY.TXT", bytes);
        const int h = FOPEN("C:\\HAY.TXT", 0);
        FSEEK(h, static_cast<int>(from));
        EXPECT_EQ(FLOCATE(h, needle, mode), modelLocate(bytes, from, needle, mode))
            << "round " << round << " needle " << needle << " from " << from;
        FCLOSE(h);
    }
}

} // namespace
} // namespace qx
