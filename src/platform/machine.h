#pragma once
// The emulated PC: one object holding memory, the BIOS data area, vectors, ports, the timer,
// the keyboard buffer, video BIOS and the event pump. Everything above talks to the PC only
// through this object; only host/ talks to Linux.
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/host/clock.h"
#include "platform/host/terminal.h"
#include "platform/regs.h"
#include "platform/settings.h"

namespace qx {

class VideoBios;
class MouseDriver;
class ExprCalls;

struct FarPtr {
    std::uint16_t seg = 0, off = 0;
    constexpr std::uint32_t linear() const { return (std::uint32_t(seg) << 4) + off; }
    constexpr bool isNull() const { return seg == 0 && off == 0; }
    friend constexpr bool operator==(FarPtr a, FarPtr b) { return a.seg == b.seg && a.off == b.off; }
};

constexpr std::uint32_t linear(std::uint16_t seg, std::uint16_t off) { return (std::uint32_t(seg) << 4) + off; }

// Ticks of the PC timer: 1193180 / 65536 per second.
std::uint32_t ticksOfDay(host::LocalMicros timeOfDay);
host::LocalMicros microsOfTick(std::uint32_t tick); // first moment of a tick within a day

class Machine {
public:
    static constexpr std::uint32_t kMemorySize = 0x100000;
    static constexpr std::uint8_t kIret = 0xCF;

    Machine(host::Terminal& terminal, host::Clock& clock, MachineSettings settings = {});
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // ---- memory
    std::uint8_t rb(std::uint32_t a) const { return mem_[a & (kMemorySize - 1)]; }
    void wb(std::uint32_t a, std::uint8_t v) { mem_[a & (kMemorySize - 1)] = v; }
    std::uint16_t rw(std::uint32_t a) const { return static_cast<std::uint16_t>(rb(a) | (rb(a + 1) << 8)); }
    void ww(std::uint32_t a, std::uint16_t v) { wb(a, v & 0xFF), wb(a + 1, v >> 8); }
    std::uint32_t rd(std::uint32_t a) const { return rw(a) | (std::uint32_t(rw(a + 2)) << 16); }
    void wd(std::uint32_t a, std::uint32_t v) { ww(a, v & 0xFFFF), ww(a + 2, v >> 16); }
    std::uint8_t* ptr(std::uint32_t a) { return mem_.get() + (a & (kMemorySize - 1)); }
    const std::uint8_t* ptr(std::uint32_t a) const { return mem_.get() + (a & (kMemorySize - 1)); }

    // ---- interrupt vectors and native code
    using NativeFn = std::function<void()>;
    FarPtr vector(std::uint8_t n) const { return {rw(n * 4u + 2), rw(n * 4u)}; }
    void setVector(std::uint8_t n, FarPtr p) { ww(n * 4u, p.off), ww(n * 4u + 2, p.seg); }
    // Places native code at an address: calling the address runs fn. The byte there becomes a
    // far-jump opcode so that presence tests which look at the first code byte see code.
    void installNative(FarPtr at, NativeFn fn);
    void removeNative(FarPtr at); // the address becomes an IRET again
    // A free stub address in the ROM area (the BIOS and drivers) or in the running program's
    // code segment (handlers that belong to the program itself).
    FarPtr allocRomStub();
    FarPtr allocProgramStub();
    void setProgramCodeSegment(std::uint16_t seg) { program_seg_ = seg; program_next_ = 0; }
    std::uint16_t programCodeSegment() const { return program_seg_; }
    void callFar(FarPtr p);                        // runs the code at p (an IRET does nothing)
    // A hardware interrupt: the handler runs with registers of its own.
    void interrupt(std::uint8_t n);
    // A software INT n: runs the handler vector n points to with r as its registers. A
    // handler that passes the call on (callFar of the previous vector) passes r with it.
    void intr(std::uint8_t n, Regs& r);
    // Inside a native handler: the registers of the interrupt being served.
    Regs& regs() { return regs_.empty() ? idle_regs_ : *regs_.back(); }

    // ---- ports (the few the services use)
    std::uint8_t in(std::uint16_t port);
    void out(std::uint16_t port, std::uint8_t value);

    // ---- timer
    std::uint32_t tickCount();  // BIOS tick count after catching up with the clock
    void catchUp();             // runs the timer interrupt once for every tick that has passed
    host::Clock& clock() { return clock_; }

    // ---- keyboard BIOS (INT 16h)
    bool keyAvailable();               // function 01h (does not wait)
    std::optional<std::uint16_t> takeKey(); // function 00h without waiting: scan << 8 | char
    bool storeKey(std::uint16_t key);  // function 05h: false when the buffer is full
    std::uint8_t shiftFlags() const { return rb(0x417); }
    void setShiftFlags(std::uint8_t f) { wb(0x417, f); }

    // ---- DOS direct console input (INT 21h function 06h, DL = FFh): the next character, or
    // nothing when no key waits. An extended key gives 0 and then its scan code.
    std::optional<std::uint8_t> dosConsoleInput();

    // ---- event pump
    // Called by every query of the keyboard or mouse that found nothing to do. Takes what
    // input there is; once the program has asked several times with nothing new happening,
    // renders and sleeps until input arrives or a requested wake-up is due.
    void idleQuery();
    // Renders, then sleeps until input or the next requested wake-up, then takes the input.
    void idle();
    // Takes input that has already arrived, without waiting.
    void pollInput();
    void render();
    void forceFullRedraw() { full_redraw_ = true; }
    // Asks the pump to wake at that moment (one-shot).
    void wakeAt(host::LocalMicros when);
    void wakeAfterTicks(std::uint32_t ticks);
    // A check the console layer supplies: input is waiting in its own queues, so the pump
    // must not sleep.
    void setPendingInputCheck(std::function<bool()> check) { pending_check_ = std::move(check); }
    // Sees every host event before the machine handles it (the key diagnostic uses this).
    void setHostEventObserver(std::function<void(const host::HostEvent&)> obs) { observer_ = std::move(obs); }

    // ---- parts of the PC
    VideoBios& video() { return *video_; }
    MouseDriver* mouse() { return mouse_.get(); } // null when there is no mouse
    ExprCalls& expressions() { return *expr_; }
    host::Terminal& terminal() { return terminal_; }
    const MachineSettings& settings() const { return settings_; }

    // Sounds the speaker for a tone (the terminal bell stands in for it).
    void speakerOn();

private:
    void handleEvent(const host::HostEvent& ev);
    void handleKey(const host::KeyInput& key);
    void biosKeyboardInterrupt();
    void biosTimerInterrupt();
    void expireModifiers();
    std::optional<host::LocalMicros> nextDeadline() const;

    host::Terminal& terminal_;
    host::Clock& clock_;
    MachineSettings settings_;
    struct FreeBytes {
        void operator()(std::uint8_t* p) const { std::free(p); }
    };
    std::unique_ptr<std::uint8_t[], FreeBytes> mem_;
    std::unordered_map<std::uint32_t, NativeFn> native_;
    std::uint16_t rom_next_ = 0;
    std::uint16_t program_seg_ = 0x1000;
    std::uint16_t program_next_ = 0;
    std::vector<Regs*> regs_;  // innermost interrupt last
    Regs idle_regs_;

    std::unique_ptr<VideoBios> video_;
    std::unique_ptr<MouseDriver> mouse_;
    std::unique_ptr<ExprCalls> expr_;

    // timer
    std::int64_t abs_tick_ = 0; // ticks since the clock's epoch day, as last run
    bool catching_up_ = false;  // the timer interrupts of catchUp are running
    // keyboard hardware
    host::KeyInput pending_key_{};
    std::optional<std::uint8_t> pending_scan_; // second byte of an extended key for function 06h
    std::optional<host::LocalMicros> mods_expire_;
    // pump
    std::vector<host::LocalMicros> wakes_;
    std::function<bool()> pending_check_;
    std::function<void(const host::HostEvent&)> observer_;
    std::uint64_t generation_ = 0, seen_generation_ = 0;
    int quiet_queries_ = 0;
    host::LocalMicros last_host_poll_ = 0;
    bool full_redraw_ = true;
    bool speaker_ = false;
    std::uint8_t retrace_ = 0;
    std::uint8_t pic_mask_ = 0xB8;
};

// Modifiers reported by the terminal are held this long after the last key that carried them.
constexpr host::LocalMicros kModifierHoldMicros = 750'000;

} // namespace qx
