// The vector action table and the passes over vectors 0-254.
#include "swaprun/vectors.h"

#include "swaprun/services.h"

namespace qx::swaprun {

namespace {

constexpr int kIrq3 = 0x0B, kIrq4 = 0x0C, kTerminate = 0x22, kCriticalError = 0x24;
constexpr char kPresenceId[] = "TSRINT()";
constexpr char kTableId[] = "Zuvuza!";

struct Span {
    int from, to;
};
bool inSpans(int n, std::initializer_list<Span> spans) {
    for (const Span& s : spans)
        if (n >= s.from && n <= s.to) return true;
    return false;
}

} // namespace

std::uint16_t defaultAction(int n) {
    if (inSpans(n, {{0x00, 0x03}, {0x1B, 0x1B}, {0x23, 0x24}})) return 0x14;
    if (inSpans(n, {{0x04, 0x07}, {0x0B, 0x0C}, {0x1C, 0x1C}, {0x22, 0x22}, {0x2B, 0x2D}, {0x30, 0x30}, {0x33, 0x3F}}))
        return 0x11;
    if (inSpans(n, {{0x08, 0x09}, {0x0D, 0x14}, {0x16, 0x17}, {0x19, 0x1A}, {0x21, 0x21}, {0x25, 0x2A}, {0x2E, 0x2F},
                    {0x40, 0x46}, {0x48, 0x4A}, {0x59, 0x5D}, {0x68, 0x68}}))
        return 0x31;
    return 0x10;
}

void Vectors::layDefaults() {
    for (int n = 0; n < 256; ++n) setAction(n, defaultAction(n));
}

std::uint16_t Vectors::action(int n) const { return r_.w(static_cast<std::uint16_t>(at::kActions + 2 * n)); }
void Vectors::setAction(int n, std::uint16_t bits) { r_.setW(static_cast<std::uint16_t>(at::kActions + 2 * n), bits); }
FarPtr Vectors::saved(int n) const { return r_.ptr(static_cast<std::uint16_t>(at::kVectors + 4 * n)); }
FarPtr Vectors::current(int n) const { return r_.machine().vector(static_cast<std::uint8_t>(n)); }
void Vectors::install(int n, FarPtr p) { r_.machine().setVector(static_cast<std::uint8_t>(n), p); }

void Vectors::save() {
    r_.setB(at::kPicMask, r_.machine().in(kPicMaskPort));
    for (int n = 0; n < kSavedVectors; ++n) r_.setPtr(static_cast<std::uint16_t>(at::kVectors + 4 * n), current(n));
}

std::optional<FarPtr> Vectors::fromServer(int n) {
    Machine& m = r_.machine();
    // The two identification texts sit in the resident part, where the server can read them.
    for (std::size_t i = 0; i < 8; ++i) r_.setB(static_cast<std::uint16_t>(at::kServerIds + i), static_cast<std::uint8_t>(kPresenceId[i]));
    for (std::size_t i = 0; i < 7; ++i)
        r_.setB(static_cast<std::uint16_t>(at::kServerIds + 8 + i), static_cast<std::uint8_t>(kTableId[i]));
    Regs p = withAx(0xCB00);
    p.bx = 0xFFFF;
    p.ds = r_.segment();
    p.dx = at::kServerIds;
    p = call(m, kMultiplexInt, p);
    if (p.ax != 0 || p.bx != 0) return std::nullopt;
    Regs t = withAx(0xCB02);
    t.bx = 0xFFFF;
    t.es = r_.segment();
    t.di = static_cast<std::uint16_t>(at::kServerIds + 8);
    t = call(m, kMultiplexInt, t);
    if (t.ax != 0 || t.bx != 0 || t.dx != 0) return std::nullopt;
    const std::uint32_t entry = linear(t.es, t.cx) + 4u * static_cast<std::uint32_t>(n);
    return FarPtr{m.rw(entry + 2), m.rw(entry)};
}

FarPtr Vectors::replacement(int n, std::uint16_t psp) const {
    if (n == kTerminate) {
        const std::uint32_t a = linear(psp, 0x0A);
        return {r_.machine().rw(a + 2), r_.machine().rw(a)};
    }
    if (n == kCriticalError) return r_.far(at::kCritical);
    return r_.far(at::kDummy);
}

SwapResult Vectors::analyse(const BlockTable& blocks, std::uint16_t psp) {
    Machine& m = r_.machine();
    for (int n = 0; n < 256; ++n)
        setAction(n, action(n) & ~(action::kFromServer | action::kReplaced | action::kChanged));
    for (int n = 0; n < kSavedVectors; ++n) {
        const std::uint16_t e = action(n);
        bool replace = (e & action::kAlwaysReplace) != 0;
        if (!replace && (e & (action::kReplaceIfSaved | action::kRefuseIfSaved)) && blocks.willBeSaved(saved(n))) {
            if (!(e & action::kReplaceIfSaved)) return vectorRefused(n);
            replace = true;
        }
        if (!replace) continue;
        if (n == kIrq3 || n == kIrq4) {
            // The line is disabled at the controller instead; the vector stays. The mask as
            // it was is in the resident part from the start of the run.
            r_.mark(state::kMasked);
            m.out(kPicMaskPort, static_cast<std::uint8_t>(m.in(kPicMaskPort) | (n == kIrq3 ? 0x08 : 0x10)));
            continue;
        }
        std::uint16_t mark = action::kReplaced;
        FarPtr with = replacement(n, psp);
        if (n != kTerminate && n != kCriticalError) {
            const auto served = r_.setting(Setting::Server) ? fromServer(n) : std::nullopt;
            if (served) {
                with = *served;
                mark |= action::kFromServer;
            } else if (e & action::kNeedsServer) {
                return vectorRefused(n);
            }
        }
        install(n, with);
        setAction(n, action(n) | mark);
    }
    return SwapResult::Ran;
}

void Vectors::postRun(std::uint16_t psp) {
    for (int n = 0; n < kSavedVectors; ++n) {
        const std::uint16_t e = action(n);
        if (e & action::kFromServer) {
            install(n, fromServer(n).value_or(r_.far(at::kDummy)));
        } else if (e & action::kReplaced) {
            install(n, replacement(n, psp));
        } else {
            if ((e & action::kWatch) && !(current(n) == saved(n))) {
                setAction(n, e | action::kChanged);
                r_.mark(state::kWatched);
            }
            if (e & action::kRestore) install(n, saved(n));
        }
    }
}

void Vectors::restore() {
    for (int n = 0; n < kSavedVectors; ++n) {
        const std::uint16_t e = action(n);
        if (e & (action::kReplaced | action::kRestore)) install(n, saved(n));
        setAction(n, e & ~(action::kReplaced | action::kFromServer));
    }
    if (r_.has(state::kMasked)) {
        r_.machine().out(kPicMaskPort, r_.b(at::kPicMask));
        r_.mark(state::kMasked, false);
    }
}

bool Vectors::refetchFromServer() {
    for (int n = 0; n < kSavedVectors; ++n) {
        if (n == kIrq3 || n == kIrq4 || n == kTerminate || n == kCriticalError) continue;
        const std::uint16_t e = action(n);
        if (!(e & action::kReplaced)) continue;
        if (!(e & action::kFromServer)) return false;
        for (int k = 0; k < kSavedVectors; ++k) {
            if (!(action(k) & action::kFromServer)) continue;
            if (const auto p = fromServer(k)) install(k, *p);
        }
        return true;
    }
    return false;
}

int Vectors::nextChanged() {
    for (int n = 0; n < kSavedVectors; ++n) {
        if (action(n) & action::kChanged) {
            setAction(n, action(n) & ~action::kChanged);
            return n;
        }
    }
    return -1;
}

} // namespace qx::swaprun
