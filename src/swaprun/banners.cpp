// Banners on the top line.
#include "swaprun/banners.h"

#include "swaprun/services.h"

namespace qx::swaprun {

namespace {

constexpr std::uint8_t kBannerAttr = 0x70;
constexpr int kWidth = 80;

std::string padded(std::string s) {
    s.resize(kWidth, ' ');
    return s;
}

void cursorTo(Machine& m, std::uint8_t page, std::uint8_t row, std::uint8_t col) {
    Regs r = withAh(0x02);
    r.setBh(page);
    r.setDh(row);
    r.setDl(col);
    call(m, kVideoInt, r);
}

void putCell(Machine& m, std::uint8_t page, std::uint8_t col, std::uint8_t ch, std::uint8_t attr) {
    cursorTo(m, page, 0, col);
    Regs w = withAh(0x09);
    w.setAl(ch);
    w.setBh(page);
    w.setBl(attr);
    w.cx = 1;
    call(m, kVideoInt, w);
}

bool textMode(std::uint8_t mode) { return mode <= 3 || mode == 7; }

} // namespace

std::string savingBanner() { return padded("    Quillox: Saving program memory to disk"); }
std::string returningBanner() { return padded(std::string(11, ' ') + "Returning to Quillox \xF9 Restoring memory...."); }

bool showBanner(Resident& r, const std::string& text) {
    Machine& m = r.machine();
    const Regs mode = call(m, kVideoInt, withAh(0x0F));
    if (!textMode(mode.al())) return false;
    const std::uint8_t page = mode.bh();
    Regs cur = withAh(0x03);
    cur.setBh(page);
    cur = call(m, kVideoInt, cur);
    if (!r.has(state::kBanner)) {
        r.setB(at::kBannerRow, cur.dh());
        r.setB(at::kBannerCol, cur.dl());
        for (int c = 0; c < kWidth; ++c) {
            cursorTo(m, page, 0, static_cast<std::uint8_t>(c));
            Regs rd = withAh(0x08);
            rd.setBh(page);
            rd = call(m, kVideoInt, rd);
            r.setW(static_cast<std::uint16_t>(at::kRow0 + 2 * c), rd.ax);
        }
    }
    for (int c = 0; c < kWidth; ++c)
        putCell(m, page, static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(text[static_cast<std::size_t>(c)]), kBannerAttr);
    cursorTo(m, page, cur.dh(), cur.dl());
    r.mark(state::kBanner);
    return true;
}

void takeBannerAway(Resident& r) {
    if (!r.has(state::kBanner)) return;
    Machine& m = r.machine();
    const std::uint8_t page = call(m, kVideoInt, withAh(0x0F)).bh();
    for (int c = 0; c < kWidth; ++c) {
        const std::uint16_t cell = r.w(static_cast<std::uint16_t>(at::kRow0 + 2 * c));
        putCell(m, page, static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(cell & 0xFF), static_cast<std::uint8_t>(cell >> 8));
    }
    cursorTo(m, page, r.b(at::kBannerRow), r.b(at::kBannerCol));
    r.mark(state::kBanner, false);
}

} // namespace qx::swaprun
