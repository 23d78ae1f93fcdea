#pragma once
// Readers of the colour text screen (80 x 25 in video memory) for a rig that has a machine m.
#include <cstdint>
#include <string>

namespace qx::testing {

template <typename Rig>
struct ScreenText {
    char ch(int row, int col) const { return static_cast<char>(machine().rb(cell(row, col))); }
    int attr(int row, int col) const { return machine().rb(cell(row, col) + 1); }
    std::string text(int row, int col, int n) const {
        std::string s;
        for (int i = 0; i < n; ++i) s += ch(row, col + i);
        return s;
    }
    std::string row(int r) const { return text(r, 0, 80); }
    bool screenHas(const std::string& what) const {
        for (int r = 0; r < 25; ++r)
            if (row(r).find(what) != std::string::npos) return true;
        return false;
    }
    std::string screen() const {
        std::string s;
        for (int r = 0; r < 25; ++r) s += row(r) + "\n";
        return s;
    }
    std::string cells() const {
        const std::uint8_t* p = machine().ptr(0xB8000);
        return std::string(reinterpret_cast<const char*>(p), 80 * 25 * 2);
    }

private:
    static std::uint32_t cell(int row, int col) { return 0xB8000u + static_cast<std::uint32_t>((row * 80 + col) * 2); }
    const auto& machine() const { return static_cast<const Rig&>(*this).m; }
};

} // namespace qx::testing
