#include "platform/bios_services.h"

#include "platform/bda.h"
#include "platform/machine.h"
#include "platform/video_bios.h"

namespace qx {

namespace {

constexpr std::uint8_t kBlankAttribute = 0x07;

struct Page {
    Machine& m;
    std::uint8_t page;
    int rows() const { return m.video().rows(); }
    int cols() const { return m.video().columns(); }
    std::uint32_t cell(int row, int col) const {
        return linear(m.video().segment(), static_cast<std::uint16_t>(page * m.rw(bda::kPageSize) + (row * cols() + col) * 2));
    }
    void scrollUp() {
        for (int row = 1; row < rows(); ++row)
            for (int col = 0; col < cols(); ++col) m.ww(cell(row - 1, col), m.rw(cell(row, col)));
        for (int col = 0; col < cols(); ++col) m.ww(cell(rows() - 1, col), kBlankAttribute << 8 | ' ');
    }
};

// Function 0Eh: writes a character as a terminal would, moving the cursor and scrolling the
// page at its bottom; BEL, BS, CR and LF act instead of showing.
void teletype(Machine& m, std::uint8_t page, std::uint8_t c) {
    Page p{m, page};
    const auto at = m.video().cursor(page);
    int row = at.row, col = at.col;
    switch (c) {
    case 0x07: m.speakerOn(); return;
    case 0x08:
        if (col > 0) --col;
        break;
    case 0x0D: col = 0; break;
    case 0x0A: ++row; break;
    default:
        m.wb(p.cell(row, col), c);
        if (++col >= p.cols()) col = 0, ++row;
        break;
    }
    if (row >= p.rows()) {
        p.scrollUp();
        row = p.rows() - 1;
    }
    m.video().setCursorPos(page, static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(col));
}

void video(Machine& m, Regs& r) {
    VideoBios& v = m.video();
    switch (r.ah()) {
    case 0x00: v.setMode(r.al()); break;
    case 0x01: v.setCursorShape(r.ch(), r.cl()); break;
    case 0x02: v.setCursorPos(r.bh(), r.dh(), r.dl()); break;
    case 0x03: {
        const auto c = v.cursor(r.bh());
        r.setDh(c.row), r.setDl(c.col), r.setCh(c.start), r.setCl(c.end);
        break;
    }
    case 0x05: {
        const std::uint8_t page = r.al() & 7;
        m.wb(bda::kActivePage, page);
        m.ww(bda::kPageOffset, static_cast<std::uint16_t>(page * m.rw(bda::kPageSize)));
        m.forceFullRedraw();
        break;
    }
    case 0x08: {
        const auto c = v.cursor(r.bh());
        r.ax = m.rw(Page{m, r.bh()}.cell(c.row, c.col));
        break;
    }
    case 0x09: {
        const Page p{m, r.bh()};
        const auto c = v.cursor(r.bh());
        const int start = c.row * p.cols() + c.col, end = p.rows() * p.cols();
        for (int i = start; i < start + r.cx && i < end; ++i)
            m.ww(p.cell(i / p.cols(), i % p.cols()), static_cast<std::uint16_t>(r.bl() << 8 | r.al()));
        break;
    }
    case 0x0E: teletype(m, r.bh(), r.al()); break;
    case 0x0F: {
        const auto info = v.modeInfo();
        r.setAl(info.mode), r.setAh(info.columns), r.setBh(info.page);
        break;
    }
    case 0x10:
        if (r.al() == 0x03) v.setBlink(r.bl() != 0);
        break;
    default: break;
    }
}

void keyboard(Machine& m, Regs& r) {
    switch (r.ah()) {
    case 0x00:
    case 0x10:
        // Sleeps in the event pump until a key is there.
        for (;;) {
            m.pollInput();
            if (const auto key = m.takeKey()) {
                r.ax = *key;
                return;
            }
            m.idle();
        }
    case 0x02:
    case 0x12: r.setAl(m.shiftFlags()); break;
    default: break;
    }
}

} // namespace

void installBiosServices(Machine& m) {
    const FarPtr video10 = m.allocRomStub();
    m.installNative(video10, [&m] { video(m, m.regs()); });
    m.setVector(0x10, video10);
    const FarPtr keys16 = m.allocRomStub();
    m.installNative(keys16, [&m] { keyboard(m, m.regs()); });
    m.setVector(0x16, keys16);
}

} // namespace qx
