#include "tools/key_check.h"

#include <cstdio>
#include <deque>
#include <string>

#include "console/console.h"
#include "console/key_codes.h"
#include "platform/host/terminal.h"
#include "platform/machine.h"

namespace qx::tools {

namespace {

constexpr int kTitleAttr = 0x1F;
constexpr int kTextAttr = 0x07;
constexpr int kLabelAttr = 0x0B;
constexpr int kHelpAttr = 0x70;
constexpr int kOffAttr = 0x08;
constexpr int kOnAttr = 0x2F;
// The table's rows cycle through these, bright background included.
constexpr int kTableAttrs[] = {0x07, 0x1F, 0x70, 0xF1};

constexpr int kTableTop = 2, kTableLeft = 1;
constexpr int kLogTop = 3, kLogRows = 16, kLogLeft = 38, kLogWidth = 42;
constexpr int kSamplesRow = 20, kNamedSamplesRow = 21, kShiftRow = 23, kHelpRow = 24;

std::string format(const char* fmt, auto... args) {
    char buf[128];
    std::snprintf(buf, sizeof buf, fmt, args...);
    return buf;
}

std::string padded(std::string s, int width) {
    s.resize(static_cast<std::size_t>(width), ' ');
    return s;
}

bool isKeystroke(const host::HostEvent& e) {
    return e.kind == host::HostEvent::Key && !e.key.scroll_lock && (e.key.scan != 0 || e.key.ascii != 0);
}

class KeyCheck {
public:
    explicit KeyCheck(Machine& m) : m_(m) {
        m_.setHostEventObserver([this](const host::HostEvent& e) { pending_.push_back(e); });
    }
    ~KeyCheck() { m_.setHostEventObserver(nullptr); }

    int run() {
        drawScreen();
        int escapes = 0;
        for (;;) {
            const int code = WAITKEY();
            logEventsBeforeNextKeystroke();
            if (code != 0) {
                logKey(code);
                escapes = code == 27 ? escapes + 1 : 0;
                if (escapes == 2) return 0;
                logEventsBeforeNextKeystroke();
            }
            drawShiftState();
        }
    }

private:
    void drawScreen() {
        BLINKBIT(false); // attribute bit 7 as bright background
        CLS(kTextAttr);
        CSROFF();
        PRINT(0, 0, padded(" Quillox key check", 62) + "Esc twice leaves  ", kTitleAttr);
        PRINT(1, 1, "Keys and mouse events as the menu shell reads them.", kTextAttr);

        PRINT(kTableTop, kTableLeft, "   0 1 2 3 4 5 6 7 8 9 A B C D E F", kLabelAttr);
        for (int hi = 0; hi < 16; ++hi) {
            const int row = kTableTop + 1 + hi;
            PRINT(row, kTableLeft, format("%X_", hi), kLabelAttr);
            const int attr = kTableAttrs[hi % 4];
            PRINT(row, kTableLeft + 2, std::string(33, ' '), attr);
            // One cell at a time: a zero byte would end a text (code 0 shows as a blank anyway).
            for (int lo = 0; lo < 16; ++lo)
                PRINT(row, kTableLeft + 3 + 2 * lo, std::string(1, static_cast<char>(hi * 16 + lo)), attr);
        }

        PRINT(kLogTop - 1, kLogLeft, padded("Events, newest last", kLogWidth), kLabelAttr);
        drawLog();

        PRINT(kSamplesRow, kTableLeft, "Attributes", kLabelAttr);
        const int samples[] = {0x07, 0x0F, 0x1F, 0x2F, 0x3F, 0x4F, 0x5F, 0x6F, 0x70, 0x8F, 0x9E, 0xAF, 0xBF, 0xCF, 0xE0, 0xF1};
        int col = kTableLeft + 11;
        for (int a : samples) {
            PRINT(kSamplesRow, col, format(" %02X ", a), a);
            col += 4;
        }
        PRINT(kNamedSamplesRow, kTableLeft, " F1 blue on bright white ", 0xF1);
        PRINT(kNamedSamplesRow, kTableLeft + 26, " 4E yellow on red ", 0x4E);
        PRINT(kNamedSamplesRow, kTableLeft + 45, " CF bright white on bright red ", 0xCF);

        PRINT(kHelpRow, 0,
              padded(" F12 toggles Scroll Lock. Shift, Ctrl and Alt light up while keys use them.", 80),
              kHelpAttr);
        drawShiftState();
        if (ISMOUSE()) M_CSRON();
    }

    void drawShiftState() {
        const int flags = KBDSTAT() & 0xFF;
        PRINT(kShiftRow, kTableLeft, format("Shift state %02X", flags), kLabelAttr);
        static const char* const kNames[] = {"RShift", "LShift", "Ctrl", "Alt", "Scroll", "Num", "Caps", "Ins"};
        int col = kTableLeft + 15;
        for (int bit = 0; bit < 8; ++bit) {
            const std::string name = std::string(" ") + kNames[bit] + " ";
            PRINT(kShiftRow, col, name, flags & (1 << bit) ? kOnAttr : kOffAttr);
            col += static_cast<int>(name.size());
        }
    }

    void addLine(const std::string& text) {
        log_.push_back(format("#%-4d ", ++count_) + text);
        while (static_cast<int>(log_.size()) > kLogRows) log_.pop_front();
        drawLog();
    }

    void drawLog() {
        for (int i = 0; i < kLogRows; ++i) {
            const std::string line = i < static_cast<int>(log_.size()) ? log_[static_cast<std::size_t>(i)] : "";
            PRINT(kLogTop + i, kLogLeft, padded(line, kLogWidth), kTextAttr);
        }
    }

    // Events that bring no keystroke (mouse, Scroll Lock, window size) are shown in the order
    // they came, up to the next keystroke the console has still to report.
    void logEventsBeforeNextKeystroke() {
        while (!pending_.empty() && !isKeystroke(pending_.front())) {
            const host::HostEvent e = pending_.front();
            pending_.pop_front();
            switch (e.kind) {
            case host::HostEvent::Mouse: {
                const auto b = e.mouse.buttons;
                addLine(format("mouse row %2d col %3d  buttons %c%c%c", e.mouse.row, e.mouse.col,
                               b & host::kLeftButton ? 'L' : '-', b & host::kRightButton ? 'R' : '-',
                               b & host::kMiddleButton ? 'M' : '-'));
                break;
            }
            case host::HostEvent::Resize:
                addLine(format("window %d x %d", m_.terminal().cols(), m_.terminal().rows()));
                break;
            case host::HostEvent::Key:
                if (e.key.scroll_lock) addLine(format("Scroll Lock %-3s      shift %02X", KBDSTAT(kScrollLockOn) ? "on" : "off", KBDSTAT() & 0xFF));
                break;
            }
        }
    }

    void logKey(int code) {
        host::KeyInput k;
        if (!pending_.empty()) {
            k = pending_.front().key;
            pending_.pop_front();
        }
        addLine(format("key %6d  scan %02X char %02X shift %02X", code, k.scan, k.ascii, KBDSTAT() & 0xFF));
    }

    Machine& m_;
    std::deque<host::HostEvent> pending_;
    std::deque<std::string> log_;
    int count_ = 0;
};

} // namespace

int runKeyCheck(Machine& m) { return KeyCheck(m).run(); }

} // namespace qx::tools
