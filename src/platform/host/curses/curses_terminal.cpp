#include "platform/host/curses/curses_terminal.h"

#include <fcntl.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/host/cp437.h"
#include "platform/host/curses/plain_text.h"
#include "platform/host/curses/runtime_keys.h"
#include "platform/host/curses/screen_diff.h"
#include "platform/host/curses/terminal_guard.h"
#include "platform/host/curses/terminfo_load.h"
#include "platform/host/curses/text_wrap.h"

namespace qx::host {

namespace {

constexpr const char* kMouseDragOn = "\x1b[?1002h";
constexpr const char* kMouseDragOff = "\x1b[?1002l";
constexpr const char* kMouseMotionOn = "\x1b[?1003h";
constexpr const char* kMouseMotionOff = "\x1b[?1003l";

bool utf8Locale() {
    const char* cs = nl_langinfo(CODESET);
    return cs != nullptr && (std::strcmp(cs, "UTF-8") == 0 || std::strcmp(cs, "utf8") == 0);
}

// A string capability of the current terminal, or empty.
std::string cap(const char* name) {
    const char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
    return s;
}

std::string capWith(const char* name, int p1, int p2 = 0) {
    const std::string s = cap(name);
    if (s.empty()) return {};
    const char* r = tiparm(s.c_str(), p1, p2);
    return r ? r : "";
}

} // namespace

CursesTerminal::CursesTerminal(const CursesOptions& options) : out_fd_(options.out_fd), in_fd_(options.in_fd) {
    // Only the character type is the user's: nothing here sorts, formats numbers or dates, or
    // shows the library's messages by the locale (and each further part is files to read).
    std::setlocale(LC_CTYPE, "");
    // Terminals are nearly always UTF-8 even where no locale says so; box characters need it.
    if (!utf8Locale()) std::setlocale(LC_CTYPE, "C.UTF-8");
    if (!utf8Locale()) throw std::runtime_error("a UTF-8 locale is needed (for example LANG=C.UTF-8)");
    if (!::isatty(in_fd_) || !::isatty(out_fd_)) throw std::runtime_error("standard input and output must be a terminal");
    if (guard::armed()) throw std::logic_error("a terminal is already in use");
    if (::tcgetattr(in_fd_, &saved_) != 0) throw std::system_error(errno, std::generic_category(), "tcgetattr");

    // Armed first, so that a fatal signal reaches whatever handled it before the program
    // started, with the terminal put back.
    guard::arm(out_fd_, in_fd_, "");
    const char* term = options.term ? options.term : std::getenv("TERM");
    term_ = term ? term : "";
    const std::string refused = std::string("cannot use terminal type ") + (term_.empty() ? "(none)" : term_);
    // The terminal's description alone: the frames, the modes and the keys are this backend's.
    if (term_.empty() || !loadTerminfo(term_.c_str(), out_fd_)) {
        guard::disarm();
        throw std::runtime_error(refused);
    }
    // A terminal that cannot place the cursor would show nothing of the screen.
    if (cap("cup").empty()) {
        unloadTerminfo();
        guard::disarm();
        throw std::runtime_error(refused);
    }
    readSize(true);
    guard::setRestoreBytes(restoreBytes());
    guard::chainWindowChange();
    try {
        // Raw input: Ctrl-C, Ctrl-Z, Ctrl-\, Ctrl-S and Ctrl-Q are keys like any other, a key
        // comes as soon as it is typed and is not echoed; Return stays CR and output LF stays LF.
        program_ = saved_;
        program_.c_lflag &= ~static_cast<tcflag_t>(ICANON | ISIG | IEXTEN | ECHO | ECHONL);
        program_.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | BRKINT | PARMRK | ICRNL | INLCR | IGNCR);
        program_.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
        program_.c_cc[VMIN] = 1;
        program_.c_cc[VTIME] = 0;
        ::tcsetattr(in_fd_, TCSADRAIN, &program_);
        open_ = true;

        const bool linuxConsole = term_.rfind("linux", 0) == 0;
        addTerminfoKeys(decoder_, linuxConsole);
        setUpColours(linuxConsole);
        output_.emplace(terminalStrings());
        clear_cap_ = cap("clear");

        // xterm's mouse reports: for a terminal type that describes them, or one named after
        // xterm.
        mouse_ = !cap("kmous").empty() || term_.find("xterm") != std::string::npos;

        cursor_style_cap_ = cap("Ss");
        cursor_reset_cap_ = cap("Se");
        guard::setRestoreBytes(restoreBytes());

        // The terminal's other screen, cleared; the keypad in its application mode (sent again
        // after each hand-over to a child and each stop).
        rawWrite(takeOverBytes() + clear_cap_);
    } catch (...) {
        shutdown();
        throw;
    }
}

CursesTerminal::~CursesTerminal() { shutdown(); }

void CursesTerminal::shutdown() {
    if (!open_) return;
    if (!suspended_) rawWrite(handBackBytes());
    guard::disarm();
    ::tcsetattr(in_fd_, TCSADRAIN, &saved_);
    unloadTerminfo();
    open_ = false;
}

// What takes the terminal for the program: its other screen, the keypad's application mode,
// the mouse reports.
std::string CursesTerminal::takeOverBytes() const {
    return cap("smcup") + cap("smkx") + (mouse_ ? mouseModeBytes(true) + mouseOnBytes() : "");
}

// What gives it back as the program found it: plain attributes and a visible cursor, no mouse
// reports, the cursor's own shape, the cursor on the last line, the terminal's own screen and
// the keypad's normal mode.
std::string CursesTerminal::handBackBytes() {
    std::string b;
    if (output_) output_->release(b);
    if (mouse_) b += std::string(kMouseMotionOff) + kMouseDragOff + mouseModeBytes(false);
    if (cursor_shape_ >= 0) b += cursor_reset_cap_;
    b += capWith("cup", lines_ - 1, 0) + cap("rmcup") + cap("rmkx");
    if (output_) output_->forget();
    return b;
}

// The window's size from the terminal; at the start, LINES and COLUMNS in the environment
// say it instead, as they do for curses programs.
void CursesTerminal::readSize(bool start) {
    winsize ws{};
    if (::ioctl(out_fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
        lines_ = ws.ws_row, cols_ = ws.ws_col;
    } else if (start) {
        const int l = tigetnum("lines"), c = tigetnum("cols");
        lines_ = l > 0 ? l : 24, cols_ = c > 0 ? c : 80;
    }
    if (!start) return;
    const auto fromEnvironment = [](const char* name, int& value) {
        const char* v = std::getenv(name);
        if (!v || !*v) return;
        char* end = nullptr;
        const long n = std::strtol(v, &end, 10);
        if (*end == '\0' && n > 0 && n < 10000) value = static_cast<int>(n);
    };
    fromEnvironment("LINES", lines_);
    fromEnvironment("COLUMNS", cols_);
}

void CursesTerminal::setUpColours(bool linuxConsole) {
    // The frames name the colours of their cells themselves: no colour pairs are needed, only
    // how many colours the terminal has.
    palette_ = Palette::None;
    if (cap("setaf").empty() || cap("setab").empty()) return;
    const int colours = tigetnum("colors");
    if (colours >= 16) palette_ = Palette::Sixteen;
    else if (colours >= 8) palette_ = linuxConsole ? Palette::EightBlinkBright : Palette::Eight;
}

TerminalStrings CursesTerminal::terminalStrings() {
    TerminalStrings t;
    t.reset = cap("sgr0");
    t.bold = cap("bold");
    t.blink = cap("blink");
    t.underline = cap("smul");
    t.reverse = cap("rev");
    t.hideCursor = cap("civis");
    t.showCursor = cap("cnorm");
    // The colours' strings made once; cursor moves of the common ANSI form written out here
    // rather than through the terminfo interpreter, the others through it.
    std::vector<std::string> fg, bg;
    for (int c = 0; c < 16; ++c) fg.push_back(capWith("setaf", c)), bg.push_back(capWith("setab", c));
    t.foreground = [fg](int c) { return c >= 0 && c < 16 ? fg[static_cast<std::size_t>(c)] : capWith("setaf", c); };
    t.background = [bg](int c) { return c >= 0 && c < 16 ? bg[static_cast<std::size_t>(c)] : capWith("setab", c); };
    const std::string cup = cap("cup");
    if (cup == "\x1b[%i%p1%d;%p2%dH")
        t.move = [](int row, int col) { return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H"; };
    else
        t.move = [cup](int row, int col) {
            const char* r = tiparm(cup.c_str(), row, col);
            return std::string(r ? r : "");
        };
    return t;
}

std::string CursesTerminal::mouseOnBytes() const {
    return std::string(kMouseDragOn) + (motion_ ? kMouseMotionOn : "");
}

// Mouse reporting itself, in the form the terminal type names; else xterm's, with SGR reports
// asked for too: the older form cannot tell columns past 222 apart, which a window with a
// centred screen reaches, and a terminal that does not know SGR reports ignores the request.
std::string CursesTerminal::mouseModeBytes(bool on) const {
    const std::string xm = capWith("XM", on ? 1 : 0);
    return xm.empty() ? std::string(on ? "\x1b[?1000h\x1b[?1006h" : "\x1b[?1006l\x1b[?1000l") : xm;
}

// What undoes everything this backend changed on the terminal, for the signal handlers.
std::string CursesTerminal::restoreBytes() const {
    std::string b;
    if (mouse_) {
        b += kMouseMotionOff;
        b += kMouseDragOff;
        b += mouseModeBytes(false);
    }
    if (!cursor_style_cap_.empty()) b += cursor_reset_cap_;
    b += cap("sgr0");
    b += cap("cnorm");
    b += cap("rmkx");
    const std::string rmcup = cap("rmcup");
    if (!rmcup.empty()) {
        b += rmcup;
    } else {
        b += capWith("cup", lines_ - 1, 0);
        b += "\r\n";
    }
    return b;
}

void CursesTerminal::rawWrite(const std::string& bytes) {
    const char* p = bytes.data();
    std::size_t n = bytes.size();
    while (n > 0) {
        const ssize_t w = ::write(out_fd_, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return; // the terminal is gone; the hang-up ends the program
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
}

int CursesTerminal::rows() const { return lines_; }
int CursesTerminal::cols() const { return cols_; }

// ---------------------------------------------------------------- output

void CursesTerminal::showNotice(const Frame& frame) {
    if (notice_ && !clear_next_) return;
    const std::string text = "Please make this window at least " + std::to_string(frame.cols) + " x " +
                             std::to_string(frame.rows) + " characters (it is " + std::to_string(cols_) + " x " +
                             std::to_string(lines_) + ").";
    std::string out;
    output_->plain(out);
    out += clear_cap_;
    output_->forget();
    const std::vector<std::string> lines = wrapText(text, cols_);
    for (int r = 0; r < lines_ && r < static_cast<int>(lines.size()); ++r)
        out += capWith("cup", r, 0) + lines[static_cast<std::size_t>(r)].substr(0, static_cast<std::size_t>(cols_));
    output_->cursor(out, std::nullopt);
    cursor_visible_ = 0;
    rawWrite(out);
    clear_next_ = true; // the next frame starts on a clear window
    notice_ = true;
    notice_rows_ = frame.rows;
    notice_cols_ = frame.cols;
    drop_input_ = true;
}

// The frame as it is to be seen, the mouse pointer drawn in.
void CursesTerminal::wantedCells(const Frame& f) {
    const std::size_t n = static_cast<std::size_t>(f.rows) * static_cast<std::size_t>(f.cols);
    wanted_.resize(n);
    // Each cell's two bytes (character, attribute) widened to a word, eight cells at a time.
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= n; i += 8) {
        const __m128i pairs = _mm_loadu_si128(reinterpret_cast<const __m128i*>(f.cells + i * 2));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(wanted_.data() + i), _mm_unpacklo_epi16(pairs, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(wanted_.data() + i + 4), _mm_unpackhi_epi16(pairs, zero));
    }
#endif
    for (; i < n; ++i) wanted_[i] = static_cast<std::uint32_t>(f.cells[i * 2] | f.cells[i * 2 + 1] << 8);
    if (f.pointer_row >= 0 && f.pointer_row < f.rows && f.pointer_col >= 0 && f.pointer_col < f.cols) {
        std::uint32_t& w = wanted_[static_cast<std::size_t>(f.pointer_row) * f.cols + f.pointer_col];
        w = static_cast<std::uint16_t>((w & f.pointer_screen_mask) ^ f.pointer_cursor_mask);
    }
}

std::optional<std::pair<int, int>> CursesTerminal::cursorCell(const Frame& f) {
    const bool inside = f.cursor_row >= 0 && f.cursor_row < f.rows && f.cursor_col >= 0 && f.cursor_col < f.cols;
    const bool visible = inside && !(f.cursor_start & 0x20) && f.cursor_start <= f.cursor_end;
    cursor_visible_ = visible;
    if (!visible) return std::nullopt;
    return std::pair{place_.top + f.cursor_row, place_.left + f.cursor_col};
}

void CursesTerminal::present(const Frame& f) {
    if (suspended_ || !f.cells) return;
    if (lines_ < f.rows || cols_ < f.cols) {
        showNotice(f);
        return;
    }
    const ScreenPlace place = centredIn(f.rows, f.cols, lines_, cols_);
    const bool geometry = f.rows != shown_rows_ || f.cols != shown_cols_ || place != place_;
    // Right after resume() the terminal shows the picture it put back, which a full redraw
    // need only be compared with.
    const bool full = clear_next_ || notice_ || geometry || (f.full_redraw && !resumed_);
    const bool wholeWindow = clear_next_ || notice_ || geometry;
    if (!full && (f.blink != shown_blink_ || f.mono != shown_mono_)) {
        // Only the cells that look different in the other mode are drawn again.
        for (std::uint32_t& w : shown_) {
            const auto attr = static_cast<std::uint8_t>(w >> 8);
            if (w != kUnknownCell &&
                styleOf(attr, shown_blink_, shown_mono_, palette_) != styleOf(attr, f.blink, f.mono, palette_))
                w = kUnknownCell;
        }
    }
    // The frame goes out in one write: what clears, the margin, the changed cells, the cursor.
    std::string out;
    if (full) {
        output_->plain(out);
        out += clear_cap_;
        output_->forget();
    }
    resumed_ = false;
    shown_rows_ = f.rows, shown_cols_ = f.cols;
    shown_blink_ = f.blink, shown_mono_ = f.mono;
    place_ = place;
    clear_next_ = notice_ = drop_input_ = false;
    const FrameOutput::Look look{f.blink, f.mono, palette_};
    if (wholeWindow && (lines_ > f.rows || cols_ > f.cols)) output_->margin(out, lines_, cols_, f.rows, f.cols, place_, look);
    if (full) shown_.assign(static_cast<std::size_t>(f.rows) * static_cast<std::size_t>(f.cols), kUnknownCell);
    wantedCells(f);
    output_->cells(out, shown_, wanted_, f.rows, f.cols, place_, cols_, look);
    output_->cursor(out, cursorCell(f));
    rawWrite(out);

    if (cursor_visible_ == 1 && !cursor_style_cap_.empty()) {
        // DOS cursors are scan lines of the cell: a start in the lower quarter is an underline,
        // anything taller a block. Values below 8 on a taller font are CGA-style shapes.
        const int height = f.cursor_end < 8 && f.char_height > 8 ? 8 : std::max(f.char_height, 1);
        const int shape = f.cursor_start >= height * 3 / 4 ? 3 : 1; // blinking underline or block
        if (shape != cursor_shape_) {
            rawWrite(capWith("Ss", shape));
            cursor_shape_ = shape;
        }
    }
}

void CursesTerminal::bell() {
    if (suspended_) return;
    const std::string bel = cap("bel");
    rawWrite(bel.empty() ? "\a" : bel);
}

// ---------------------------------------------------------------- input

// Reads what the terminal has sent, without waiting, until something is decoded. When
// nothing came, the decoder is told how long it has been, so that a lone Esc is given up.
void CursesTerminal::readInput() {
    bool got = false;
    for (;;) {
        pollfd p{in_fd_, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0 || !(p.revents & POLLIN)) break;
        // A little at a time: what is not read stays with the terminal, as typing ahead would.
        char buf[64];
        const ssize_t n = ::read(in_fd_, buf, sizeof buf);
        if (n <= 0) break;
        decoder_.add(std::string_view(buf, static_cast<std::size_t>(n)));
        got = true;
        for (const Decoded& d : decoder_.take()) ready_.push_back(d);
        if (!ready_.empty()) break;
    }
    const auto now = std::chrono::steady_clock::now();
    if (!got && decoder_.pending())
        decoder_.timePassed(std::chrono::duration_cast<std::chrono::microseconds>(now - decoder_told_));
    decoder_told_ = now;
    for (const Decoded& d : decoder_.take()) ready_.push_back(d);
}

// How long the wait may sleep before the decoder gives up what waits for the rest of a
// sequence; nothing when nothing waits.
std::optional<int> CursesTerminal::escapeWaitMs() const {
    if (!decoder_.pending()) return std::nullopt;
    const auto since = std::chrono::steady_clock::now() - decoder_told_;
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(decoder_.patience() - since).count();
    return left <= 0 ? 0 : static_cast<int>((left + 999) / 1000);
}

void CursesTerminal::deliver(const Decoded& d, std::vector<HostEvent>& out) {
    HostEvent e;
    if (d.kind == Decoded::Key) {
        if (drop_input_) return;
        e.kind = HostEvent::Key;
        e.key = d.key;
    } else {
        const auto held = buttons_.onReport(d.mouse);
        if (!held) return;
        if (d.mouse.action == MouseReport::Motion && *held == 0 && !motion_) return;
        // Releases and moves still pass while input is dropped, so the buttons do not seem
        // held afterwards.
        if (drop_input_ && *held != 0) return;
        const auto placed = pointer_.onReport({d.mouse.row, d.mouse.col, *held}, place_, shown_rows_, shown_cols_);
        if (!placed) return;
        e.kind = HostEvent::Mouse;
        e.mouse = *placed;
    }
    out.push_back(e);
}

void CursesTerminal::takeWakeBytes(std::vector<HostEvent>& out) {
    const std::string got = guard::takeWakeBytes();
    if (suspended_) return;
    if (got.find('C') != std::string::npos) {
        // Continued after a stop: the handler gave the terminal back, so take it again.
        ::tcsetattr(in_fd_, TCSADRAIN, &program_);
        rawWrite(takeOverBytes());
        output_->forget();
        clear_next_ = true;
        cursor_visible_ = cursor_shape_ = -1;
    }
    if (got.find('W') != std::string::npos) {
        readSize(false);
        // Input after a resize that makes room for the screen is meant for it.
        if (lines_ >= notice_rows_ && cols_ >= notice_cols_) drop_input_ = false;
        clear_next_ = true;
        guard::setRestoreBytes(restoreBytes());
        HostEvent e;
        e.kind = HostEvent::Resize;
        out.push_back(e);
    }
}

std::vector<HostEvent> CursesTerminal::drain() {
    std::vector<HostEvent> out;
    takeWakeBytes(out);
    // A pasted text stays with the terminal until the program has read what came before, as
    // typing ahead would: no more at once than the BIOS keyboard buffer holds.
    constexpr std::size_t kMostAtOnce = 15;
    while (out.size() < kMostAtOnce) {
        if (ready_.empty()) readInput();
        if (ready_.empty()) break;
        deliver(ready_.front(), out);
        ready_.pop_front();
    }
    return out;
}

std::vector<HostEvent> CursesTerminal::poll(Clock&) {
    if (suspended_) return {};
    return drain();
}

std::vector<HostEvent> CursesTerminal::wait(Clock& clock, std::optional<LocalMicros> deadline) {
    if (suspended_) return {};
    bool hungUp = false;
    for (;;) {
        auto events = drain();
        if (!events.empty()) return events;
        if (hungUp) {
            // The terminal is gone and what it still held has been read. When SIGHUP is
            // ignored (nohup) the raise does nothing, and polling the dead terminal would
            // spin: end as a hang-up would have.
            ::raise(SIGHUP);
            ::_exit(128 + SIGHUP);
        }
        int timeout = -1;
        if (deadline) {
            const LocalMicros left = *deadline - clock.now();
            if (left <= 0) return {};
            timeout = static_cast<int>(std::min<LocalMicros>((left + 999) / 1000, INT_MAX));
        }
        // Bytes of a sequence not yet complete: wake when they are to be given up.
        const std::optional<int> escape = escapeWaitMs();
        const bool forEscape = escape && (timeout < 0 || *escape < timeout);
        if (forEscape) timeout = *escape;
        pollfd fds[2] = {{in_fd_, POLLIN, 0}, {guard::wakeFd(), POLLIN, 0}};
        const int n = ::poll(fds, fds[1].fd >= 0 ? 2 : 1, timeout);
        ++wakeups_;
        if (n == 0 && !forEscape) return {};
        if (n == 0) continue;
        if (n < 0) {
            if (errno == EINTR) continue;
            throw std::system_error(errno, std::generic_category(), "poll");
        }
        hungUp = (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
    }
}

void CursesTerminal::trackMotion(bool on) {
    if (on == motion_) return;
    motion_ = on;
    if (!mouse_ || suspended_) return;
    // Switching off any-motion reporting switches reporting off altogether: drags back on.
    rawWrite(on ? std::string(kMouseMotionOn) : std::string(kMouseMotionOff) + kMouseDragOn);
}

void CursesTerminal::suspend() {
    if (suspended_) return;
    rawWrite(handBackBytes());
    ::tcsetattr(in_fd_, TCSADRAIN, &saved_);
    // The program started here finds the screen as the PC would show it: cleared, with the
    // lines the menu left for it (none, or the hint of how to come back).
    std::string handOver = clear_cap_;
    if (!notice_ && shown_.size() == static_cast<std::size_t>(shown_rows_) * static_cast<std::size_t>(shown_cols_))
        handOver += plainScreenText(shown_, shown_rows_, shown_cols_);
    rawWrite(handOver);
    guard::setActive(false);
    suspended_ = true;
}

void CursesTerminal::resume() {
    if (!suspended_) return;
    ::tcsetattr(in_fd_, TCSADRAIN, &program_);
    guard::setActive(true);
    suspended_ = false;
    // The picture the program left, drawn again whole on the terminal's other screen, with the
    // keypad's application mode and the mouse reports back.
    output_->forget();
    std::string out = takeOverBytes() + clear_cap_;
    const FrameOutput::Look look{shown_blink_, shown_mono_, palette_};
    if (lines_ > shown_rows_ || cols_ > shown_cols_) output_->margin(out, lines_, cols_, shown_rows_, shown_cols_, place_, look);
    std::vector<std::uint32_t> picture(shown_.size(), kUnknownCell);
    picture.swap(shown_);
    output_->cells(out, shown_, picture, shown_rows_, shown_cols_, place_, cols_, look);
    rawWrite(out);
    resumed_ = true;
    buttons_.reset();
    cursor_visible_ = cursor_shape_ = -1;
}

} // namespace qx::host
