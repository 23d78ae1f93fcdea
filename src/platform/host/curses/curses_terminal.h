#pragma once
// The terminal backend for real terminals, on ncursesw and terminfo: draws frames of video
// memory in CP437 and the 16 PC colours, and turns keys and mouse reports into PC input.
#include <curses.h>
#include <termios.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/curses/cell_style.h"
#include "platform/host/curses/frame_output.h"
#include "platform/host/curses/key_decoder.h"
#include "platform/host/curses/mouse_report.h"
#include "platform/host/curses/screen_place.h"
#include "platform/host/terminal.h"

namespace qx::host {

struct CursesOptions {
    int in_fd = 0, out_fd = 1;
    const char* term = nullptr; // terminal type; nullptr: $TERM
};

class CursesTerminal final : public Terminal {
public:
    // Throws std::runtime_error when there is no terminal, no UTF-8 locale, or a terminal type
    // that is unknown or cannot place the cursor.
    explicit CursesTerminal(const CursesOptions& options = {});
    ~CursesTerminal() override;
    CursesTerminal(const CursesTerminal&) = delete;
    CursesTerminal& operator=(const CursesTerminal&) = delete;

    void present(const Frame& frame) override;
    std::vector<HostEvent> wait(Clock& clock, std::optional<LocalMicros> deadline) override;
    std::vector<HostEvent> poll(Clock& clock) override;
    int rows() const override;
    int cols() const override;
    bool hasMouse() const override { return mouse_; }
    void trackMotion(bool on) override;
    void bell() override;
    void suspend() override;
    void resume() override;

    Palette palette() const { return palette_; }
    // How often a wait woke from its sleep (for measuring idle behaviour).
    std::uint64_t wakeups() const { return wakeups_; }

private:
    void setUpColours(bool linuxConsole);
    void shutdown();
    std::string restoreBytes() const;
    std::string mouseOnBytes() const;
    std::string mouseModeBytes(bool on) const;
    void rawWrite(const std::string& bytes);
    std::vector<HostEvent> drain();
    void readInput();
    std::optional<int> escapeWaitMs() const;
    void deliver(const Decoded& d, std::vector<HostEvent>& out);
    void takeWakeBytes(std::vector<HostEvent>& out);
    void showNotice(const Frame& frame);
    static TerminalStrings terminalStrings();
    std::string takeOverBytes() const;
    std::string handBackBytes();
    void readSize(bool start);
    void wantedCells(const Frame& frame);
    std::optional<std::pair<int, int>> cursorCell(const Frame& frame);

    int out_fd_, in_fd_;
    std::string term_;        // the terminal type
    bool open_ = false;       // the terminal is the program's
    termios saved_{};         // the terminal's modes as the program found them
    termios program_{};       // and as the program runs it
    int lines_ = 0, cols_ = 0; // the window's size
    // Input is read from in_fd_ by this backend, not by the curses library: the decoder is
    // told the bytes and the time that passes, and what it decodes waits in ready_.
    KeyDecoder decoder_;
    std::chrono::steady_clock::time_point decoder_told_{}; // when the decoder last heard of time
    std::deque<Decoded> ready_;
    MouseButtonsTracker buttons_;
    PointerPlacement pointer_;
    Palette palette_ = Palette::None;
    std::optional<FrameOutput> output_; // the frames' bytes
    std::string clear_cap_;
    bool mouse_ = false;
    bool motion_ = false;
    bool suspended_ = false;
    std::string cursor_style_cap_; // DECSCUSR, when terminfo offers it
    std::string cursor_reset_cap_;

    // What the terminal shows now, one word (attribute << 8 | character) per cell of the
    // frame, kUnknownCell where it is not known; and the next frame's words.
    std::vector<std::uint32_t> shown_, wanted_;
    int shown_rows_ = 0, shown_cols_ = 0;
    ScreenPlace place_;        // where the screen sits in the window
    bool shown_blink_ = false, shown_mono_ = false;
    bool clear_next_ = true;   // the whole terminal must be cleared and redrawn
    bool resumed_ = false;     // resume() has just repainted the terminal
    bool notice_ = false;      // the "window too small" notice is up
    int notice_rows_ = 0, notice_cols_ = 0; // the size it asks for
    // Keys and clicks made while the notice is up would act on a screen the user cannot see:
    // dropped until a resize makes room.
    bool drop_input_ = false;
    int cursor_visible_ = -1;  // whether the last frame showed the text cursor
    int cursor_shape_ = -1;    // DECSCUSR value last sent
    std::uint64_t wakeups_ = 0;
};

} // namespace qx::host
