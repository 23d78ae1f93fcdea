// A tone on the speaker: timer channel 2 set to the frequency, the speaker gate opened for a
// number of timer ticks. The wait sleeps in the event pump.
#include <algorithm>
#include <cstdint>

#include "console/console.h"
#include "console/keyboard_internal.h"
#include "platform/bda.h"
#include "platform/machine.h"

namespace qx {

namespace {

constexpr std::uint16_t kTimerControl = 0x43;
constexpr std::uint16_t kTimerChannel2 = 0x42;
constexpr std::uint16_t kSpeakerPort = 0x61;
constexpr std::uint8_t kChannel2SquareWave = 0xB6;
constexpr std::uint8_t kSpeakerOn = 0x03; // timer gate and speaker data
constexpr std::uint32_t kTimerHz = 0x1234DD;
constexpr int kLowestFrequency = 20;

} // namespace

void TONE(int frequency, int duration) {
    Machine& m = machine();
    frequency = std::max(frequency, kLowestFrequency);
    const std::uint32_t ticks = duration <= 0 ? 1u : static_cast<std::uint32_t>(duration);
    const std::uint32_t divisor = kTimerHz / static_cast<std::uint32_t>(frequency);
    m.out(kTimerControl, kChannel2SquareWave);
    m.out(kTimerChannel2, static_cast<std::uint8_t>(divisor & 0xFF));
    m.out(kTimerChannel2, static_cast<std::uint8_t>((divisor >> 8) & 0xFF));
    const std::uint8_t gate = m.in(kSpeakerPort);
    m.out(kSpeakerPort, gate | kSpeakerOn);

    std::uint32_t noted = m.tickCount();
    std::uint32_t counted = 0;
    while (counted < ticks) {
        m.wakeAfterTicks(ticks - counted);
        m.idle();
        const std::uint32_t now = m.tickCount();
        counted += kbd::ticksSince(noted, now);
        noted = now;
    }
    m.out(kSpeakerPort, static_cast<std::uint8_t>(gate & ~kSpeakerOn));
}

} // namespace qx
