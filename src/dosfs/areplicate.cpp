// Repeated text written straight into the text screen buffer.
#include "dosfs/helper_screen.h"
#include "dosfs/strings.h"
#include "platform/bda.h"
#include "platform/machine.h"
#include "platform/video_bios.h"

namespace qx {

namespace {

constexpr std::uint16_t kColourStatusPort = 0x3DA;

// Waits for the start of a horizontal retrace: the end of the current one, then the next.
// Bounded, so a status port that never changes cannot hang the program.
void waitRetrace(Machine& m) {
    for (int i = 0; i < 64 && (m.in(kColourStatusPort) & 1); ++i) {
    }
    for (int i = 0; i < 64 && !(m.in(kColourStatusPort) & 1); ++i) {
    }
}

} // namespace

void AREPLICATE(int row, int col, std::string_view s, int count, int colour) {
    Machine* m = helperScreenMachine();
    if (!m || s.empty() || count == 0) return;
    const std::uint8_t attr = static_cast<std::uint8_t>(colour < 0 ? helperCurrentColour() : colour);
    VideoBios& video = m->video();
    const long cells = static_cast<long>(video.rows()) * video.columns();
    const std::uint32_t base = linear(video.segment(), m->rw(bda::kPageOffset));
    const bool snow = m->settings().snow_avoidance && !video.mono();
    long cell = static_cast<long>(row) * video.columns() + col;
    const long step = count < 0 ? -1 : 1;
    const long times = count < 0 ? -static_cast<long>(count) : count;
    for (long t = 0; t < times; ++t) {
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (cell < 0 || cell >= cells) return;
            const char ch = step > 0 ? s[i] : s[s.size() - 1 - i];
            if (snow) waitRetrace(*m);
            const std::uint32_t addr = base + static_cast<std::uint32_t>(cell) * 2;
            m->wb(addr, static_cast<std::uint8_t>(ch));
            m->wb(addr + 1, attr);
            cell += step;
        }
    }
}

} // namespace qx
