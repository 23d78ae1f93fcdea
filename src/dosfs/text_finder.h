#pragma once
// Finding a search text in a file's bytes as the forward search compares them: each byte of
// the file turned to capitals or to small letters (a-z and A-Z only, bytes above 7Fh kept) or
// left as it is, and the text taken as it stands. Nothing is folded in place: each byte of
// the text stands for the set of file bytes that fold to it. The scan skips through the bytes
// looking for two of the text's rarest bytes at once, each in both of its cases where the fold
// makes it a letter, 16 or 32 bytes a step, and compares the whole text only where both stand.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace qx::dosfs {

enum class Fold { None, ToCapitals, ToSmall };

class TextFinder {
public:
    static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

    TextFinder(std::string_view text, Fold fold);

    std::size_t size() const { return length_; }
    // True when no bytes can hold the text: it holds a letter of the case the fold takes away.
    bool hopeless() const { return hopeless_; }
    // The first offset at which the whole text stands within data[0, n), or kNotFound.
    std::size_t find(const std::uint8_t* data, std::size_t n) const;

private:
    bool matchesAt(const std::uint8_t* p) const;

    std::size_t length_ = 0;
    bool hopeless_ = false;
    // A file byte b matches text byte k when (b | bits_[k]) == want_[k]: bits_ is 20h for a
    // letter that the fold makes of both cases, else 0.
    std::vector<std::uint8_t> bits_, want_;
    std::size_t rare_ = 0, rare2_ = 0; // offsets of the two rarest bytes of the text
};

} // namespace qx::dosfs
