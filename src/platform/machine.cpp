#include "platform/machine.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "platform/bda.h"
#include "platform/bios_services.h"
#include "platform/expanded_memory.h"
#include "platform/expr_calls.h"
#include "platform/mouse_driver.h"
#include "platform/video_bios.h"

namespace qx {

namespace {
constexpr FarPtr kRomIret{0xF000, 0xFF53};
constexpr std::uint16_t kRomStubBase = 0xE000;
constexpr std::uint8_t kFarJump = 0xEA;
// Queries in a row with nothing new before the pump sleeps: enough for any wait loop of the
// program to go round once with what the last event changed.
constexpr int kQuietQueriesBeforeSleep = 16;
// Within a run of quiet queries the host is asked for input at most this often; what arrives
// meanwhile is read by the next ask or by the sleep that ends the run.
constexpr host::LocalMicros kHostPollGapMicros = 1000;
constexpr std::int64_t kPitHz = 1193180;
constexpr std::int64_t kPitDivisorMicros = 65536LL * 1'000'000LL;
} // namespace

std::uint32_t ticksOfDay(host::LocalMicros tod) {
    const std::int64_t t = tod * kPitHz / kPitDivisorMicros;
    return static_cast<std::uint32_t>(std::min<std::int64_t>(t, bda::kTicksPerDay - 1));
}

host::LocalMicros microsOfTick(std::uint32_t tick) {
    return (static_cast<std::int64_t>(tick) * kPitDivisorMicros + kPitHz - 1) / kPitHz;
}

Machine::Machine(host::Terminal& terminal, host::Clock& clock, MachineSettings settings)
    : terminal_(terminal), clock_(clock), settings_(settings),
      // Zeroed by the system page by page as it is first touched, not all at start-up.
      mem_(static_cast<std::uint8_t*>(std::calloc(kMemorySize, 1))),
      expr_(std::make_unique<ExprCalls>()) {
    if (!mem_) throw std::bad_alloc();
    wb(kRomIret.linear(), kIret);
    for (int n = 0; n < 256; ++n) setVector(static_cast<std::uint8_t>(n), kRomIret);

    const FarPtr timer = allocRomStub();
    installNative(timer, [this] { biosTimerInterrupt(); });
    setVector(0x08, timer);
    const FarPtr keyboard = allocRomStub();
    installNative(keyboard, [this] { biosKeyboardInterrupt(); });
    setVector(0x09, keyboard);

    ww(bda::kKbdHead, bda::kKbdBufStart);
    ww(bda::kKbdTail, bda::kKbdBufStart);

    video_ = std::make_unique<VideoBios>(*this);
    installBiosServices(*this);
    if (settings_.ems) installExpandedMemory(*this, settings_.ems_pages, static_cast<std::uint8_t>(settings_.ems_version));

    if (settings_.mouse && terminal_.hasMouse()) {
        mouse_ = std::make_unique<MouseDriver>(*this);
        const FarPtr entry = allocRomStub();
        installNative(entry, [] {});
        setVector(0x33, entry);
    } else {
        setVector(0x33, FarPtr{0, 0});
    }

    const host::LocalMicros now = clock_.now();
    const std::int64_t day = now >= 0 ? now / host::kMicrosPerDay : (now - host::kMicrosPerDay + 1) / host::kMicrosPerDay;
    const std::uint32_t tod = ticksOfDay(now - day * host::kMicrosPerDay);
    abs_tick_ = day * bda::kTicksPerDay + tod;
    wd(bda::kTicks, tod);
}

Machine::~Machine() = default;

// ---- vectors and native code

void Machine::installNative(FarPtr at, NativeFn fn) {
    native_[at.linear()] = std::move(fn);
    wb(at.linear(), kFarJump);
}

void Machine::removeNative(FarPtr at) {
    native_.erase(at.linear());
    wb(at.linear(), kIret);
}

FarPtr Machine::allocRomStub() {
    const FarPtr p{0xF000, static_cast<std::uint16_t>(kRomStubBase + rom_next_)};
    rom_next_ = static_cast<std::uint16_t>(rom_next_ + 16);
    wb(p.linear(), kIret);
    return p;
}

FarPtr Machine::allocProgramStub() {
    const FarPtr p{program_seg_, static_cast<std::uint16_t>(0x100 + program_next_)};
    program_next_ = static_cast<std::uint16_t>(program_next_ + 16);
    wb(p.linear(), kIret);
    return p;
}

void Machine::callFar(FarPtr p) {
    auto it = native_.find(p.linear());
    if (it == native_.end()) return; // an IRET, or code we do not run
    NativeFn fn = it->second;       // the handler may unhook itself while it runs
    fn();
}

void Machine::interrupt(std::uint8_t n) {
    Regs own;
    intr(n, own);
}

void Machine::intr(std::uint8_t n, Regs& r) {
    struct Frame {
        std::vector<Regs*>& stack;
        ~Frame() { stack.pop_back(); } // a handler may end the program by unwinding
    };
    regs_.push_back(&r);
    Frame frame{regs_};
    callFar(vector(n));
}

// ---- ports

std::uint8_t Machine::in(std::uint16_t port) {
    switch (port) {
    case 0x3DA:
    case 0x3BA:
        // Status register: retrace bits change on every read, so retrace waits end.
        retrace_ ^= 0x09;
        return retrace_;
    case 0x61: return speaker_ ? 0x03 : 0x00;
    case 0x21: return pic_mask_;
    default: return 0xFF;
    }
}

void Machine::out(std::uint16_t port, std::uint8_t value) {
    switch (port) {
    case 0x61: {
        const bool on = (value & 0x03) == 0x03;
        if (on && !speaker_) speakerOn();
        speaker_ = on;
        break;
    }
    case 0x3D8:
    case 0x3B8: video_->setBlink((value & 0x20) != 0); break;
    case 0x21: pic_mask_ = value; break;
    default: break;
    }
}

void Machine::speakerOn() { terminal_.bell(); }

// ---- timer

void Machine::catchUp() {
    if (catching_up_) return; // a tick handler asked for the time
    // Cleared however the catching up ends, a tick handler that unwinds included.
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    };
    catching_up_ = true;
    const Guard guard{catching_up_};
    const host::LocalMicros now = clock_.now();
    const std::int64_t day = now >= 0 ? now / host::kMicrosPerDay : (now - host::kMicrosPerDay + 1) / host::kMicrosPerDay;
    const std::int64_t target = day * bda::kTicksPerDay + ticksOfDay(now - day * host::kMicrosPerDay);
    if (target - abs_tick_ > bda::kTicksPerDay) {
        // Away for more than a day: start the count afresh one tick before now.
        abs_tick_ = target - 1;
        wd(bda::kTicks, static_cast<std::uint32_t>((target - 1) % bda::kTicksPerDay));
        wb(bda::kMidnight, 1);
    }
    while (abs_tick_ < target) {
        ++abs_tick_;
        interrupt(0x08);
    }
}

void Machine::biosTimerInterrupt() {
    std::uint32_t t = rd(bda::kTicks) + 1;
    if (t >= bda::kTicksPerDay) {
        t = 0;
        wb(bda::kMidnight, 1);
    }
    wd(bda::kTicks, t);
    interrupt(0x1C);
}

std::uint32_t Machine::tickCount() {
    catchUp();
    return rd(bda::kTicks);
}

// ---- keyboard

bool Machine::keyAvailable() { return rw(bda::kKbdHead) != rw(bda::kKbdTail); }

std::optional<std::uint16_t> Machine::takeKey() {
    const std::uint16_t head = rw(bda::kKbdHead);
    if (head == rw(bda::kKbdTail)) return std::nullopt;
    const std::uint16_t key = rw(bda::kBase + head);
    std::uint16_t next = static_cast<std::uint16_t>(head + 2);
    if (next >= bda::kKbdBufEnd) next = bda::kKbdBufStart;
    ww(bda::kKbdHead, next);
    return key;
}

bool Machine::storeKey(std::uint16_t key) {
    const std::uint16_t tail = rw(bda::kKbdTail);
    std::uint16_t next = static_cast<std::uint16_t>(tail + 2);
    if (next >= bda::kKbdBufEnd) next = bda::kKbdBufStart;
    if (next == rw(bda::kKbdHead)) return false;
    ww(bda::kBase + tail, key);
    ww(bda::kKbdTail, next);
    return true;
}

std::optional<std::uint8_t> Machine::dosConsoleInput() {
    if (pending_scan_) {
        const std::uint8_t scan = *pending_scan_;
        pending_scan_.reset();
        return scan;
    }
    const auto key = takeKey();
    if (!key) return std::nullopt;
    const auto ascii = static_cast<std::uint8_t>(*key & 0xFF);
    if (ascii == 0) pending_scan_ = static_cast<std::uint8_t>(*key >> 8);
    return ascii;
}

void Machine::handleKey(const host::KeyInput& key) {
    std::uint8_t flags = shiftFlags();
    if (key.scroll_lock) {
        setShiftFlags(flags ^ 0x10);
        return;
    }
    // Terminals report modifiers only with keys: hold them for a short while after each key.
    flags = static_cast<std::uint8_t>((flags & 0xF0) | (key.mods & 0x0F));
    setShiftFlags(flags);
    if (key.mods & 0x0F) mods_expire_ = clock_.now() + kModifierHoldMicros;
    else mods_expire_.reset();
    pending_key_ = key;
    interrupt(0x09);
}

void Machine::biosKeyboardInterrupt() {
    const host::KeyInput k = pending_key_;
    if (k.scan == 0x52 && k.ascii == 0) setShiftFlags(shiftFlags() ^ 0x80); // Insert toggles
    if (k.scan == 0 && k.ascii == 0) return;
    if (!storeKey(static_cast<std::uint16_t>(k.scan << 8 | k.ascii))) speakerOn(); // buffer full
}

void Machine::expireModifiers() {
    if (mods_expire_ && clock_.now() >= *mods_expire_) {
        setShiftFlags(shiftFlags() & 0xF0);
        mods_expire_.reset();
        ++generation_;
    }
}

// ---- pump

void Machine::handleEvent(const host::HostEvent& ev) {
    if (observer_) observer_(ev);
    switch (ev.kind) {
    case host::HostEvent::Key: handleKey(ev.key); break;
    case host::HostEvent::Mouse:
        if (mouse_) mouse_->onHostMouse(ev.mouse);
        break;
    case host::HostEvent::Resize: full_redraw_ = true; break;
    }
    ++generation_;
}

void Machine::pollInput() {
    for (const auto& ev : terminal_.poll(clock_)) handleEvent(ev);
    catchUp();
    expireModifiers();
}

void Machine::idleQuery() {
    const bool quiet = quiet_queries_ > 0 && clock_.now() - last_host_poll_ < kHostPollGapMicros;
    if (quiet) {
        catchUp();
        expireModifiers();
    } else {
        pollInput();
        last_host_poll_ = clock_.now();
    }
    if (generation_ != seen_generation_) {
        seen_generation_ = generation_;
        quiet_queries_ = 0;
        return;
    }
    if (keyAvailable() || pending_scan_ || (pending_check_ && pending_check_())) return;
    if (++quiet_queries_ < kQuietQueriesBeforeSleep) return;
    idle();
}

std::optional<host::LocalMicros> Machine::nextDeadline() const {
    std::optional<host::LocalMicros> d = mods_expire_;
    for (auto w : wakes_)
        if (!d || w < *d) d = w;
    return d;
}

void Machine::wakeAt(host::LocalMicros when) { wakes_.push_back(when); }

void Machine::wakeAfterTicks(std::uint32_t ticks) {
    catchUp();
    const std::int64_t target = abs_tick_ + ticks;
    const std::int64_t day = target / bda::kTicksPerDay;
    wakeAt(day * host::kMicrosPerDay + microsOfTick(static_cast<std::uint32_t>(target % bda::kTicksPerDay)));
}

void Machine::idle() {
    catchUp();
    expireModifiers();
    render();
    std::optional<host::LocalMicros> deadline = nextDeadline();
    if (!deadline) {
        if (const auto longest = terminal_.longestWait()) deadline = clock_.now() + *longest;
    }
    for (const auto& ev : terminal_.wait(clock_, deadline)) handleEvent(ev);
    catchUp();
    expireModifiers();
    const host::LocalMicros now = clock_.now();
    const auto met = std::remove_if(wakes_.begin(), wakes_.end(), [now](host::LocalMicros w) { return w <= now; });
    if (met != wakes_.end()) {
        wakes_.erase(met, wakes_.end());
        ++generation_;
    }
}

void Machine::render() {
    host::Frame f;
    f.rows = video_->rows();
    f.cols = video_->columns();
    f.cells = ptr(linear(video_->segment(), rw(bda::kPageOffset)));
    f.blink = video_->blink();
    f.mono = video_->mono();
    const auto c = video_->cursor(rb(bda::kActivePage));
    f.cursor_row = c.row;
    f.cursor_col = c.col;
    f.cursor_start = c.start;
    f.cursor_end = c.end;
    f.char_height = video_->charHeight();
    if (mouse_) {
        f.pointer_row = mouse_->pointerRow();
        f.pointer_col = mouse_->pointerCol();
        f.pointer_screen_mask = mouse_->screenMask();
        f.pointer_cursor_mask = mouse_->cursorMask();
    }
    f.full_redraw = full_redraw_;
    full_redraw_ = false;
    terminal_.present(f);
}

} // namespace qx
