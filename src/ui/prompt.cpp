// The bar of prompts: one prompt highlighted, moved with the cursor keys or the mouse, chosen
// with Enter, its first letter or a left click; optionally a message line for the highlighted
// prompt. Presses are counted through the driver, so a click whose press and release arrive
// together chooses too.
#include <algorithm>

#include "console/console.h"
#include "console/key_codes.h"
#include "dosfs/strings.h"
#include "ui/dialogs.h"
#include "ui/dialogs_internal.h"

namespace qx {
namespace {

constexpr int kNone = 0, kClickOutside = -1, kLeftExit = -2, kRightExit = -3;

class PromptBar {
public:
    PromptBar(const std::vector<int>& rows, const std::vector<int>& cols, const std::vector<std::string>& prompts,
              int colour, const std::vector<std::string>& messages, int messageRow)
        : rows_(rows), cols_(cols), prompts_(prompts), messages_(messages), messageRow_(messageRow),
          colours_(dialogs::colours(colour)),
          count_(static_cast<int>(std::min({rows.size(), cols.size(), prompts.size()}))) {
        rows_.resize(count_);
        cols_.resize(count_);
        prompts_.resize(count_);
        for (int i = 0; i < count_; ++i) lastCols_.push_back(cols_[i] + static_cast<int>(prompts_[i].size()) - 1);
    }

    int count() const { return count_; }

    void drawAll(int active) const {
        for (int i = 1; i <= count_; ++i) draw(i, i == active);
        showMessage(active);
    }
    void moveHighlight(int from, int to) const {
        draw(from, false);
        draw(to, true);
        showMessage(to);
    }
    // The prompt at a cell (1 to n), 0 for none.
    int at(int row, int col) const {
        for (int i = 0; i < count_; ++i)
            if (row == rows_[i] && col >= cols_[i] && col <= lastCols_[i]) return i + 1;
        return 0;
    }
    // The first prompt that starts with the character, 0 for none.
    int byLetter(int key) const { return ATEST(std::string(1, static_cast<char>(key)), prompts_); }

private:
    void draw(int n, bool highlighted) const {
        PRINT(rows_[n - 1], cols_[n - 1], prompts_[n - 1], highlighted ? colours_.highlight : colours_.box);
    }
    void showMessage(int n) const {
        if (messages_.empty()) return;
        const std::string text = n <= static_cast<int>(messages_.size()) ? messages_[n - 1] : std::string();
        PRINT(messageRow_, 0, STRCENTER(text, MAXCOL() + 1), STANDARD());
    }

    std::vector<int> rows_, cols_, lastCols_;
    std::vector<std::string> prompts_;
    const std::vector<std::string>& messages_;
    int messageRow_;
    dialogs::Colours colours_;
    int count_;
};

} // namespace

int M_PROMPT(bool exits, int active, const std::vector<int>& rows, const std::vector<int>& cols,
             const std::vector<std::string>& prompts, int colour, const std::vector<std::string>& messages,
             int messageRow) {
    const PromptBar bar(rows, cols, prompts, colour, messages, messageRow);
    const int n = bar.count();
    if (n == 0) return kNone;
    active = std::clamp(active, 1, n);

    M_CSROFF();
    bar.drawAll(active);
    M_CSRON();
    M_PRESSES(0); // presses made before the bar was shown choose nothing
    dialogs::PointerMoves pointer;

    for (;;) {
        const int was = active;
        const int key = WAITKEY();
        bool chosen = false;
        if (key == kEsc) {
            return kNone;
        } else if (key == kUp || key == kLeft) {
            active = active == 1 ? n : active - 1;
        } else if (key == kDown || key == kRight) {
            active = active == n ? 1 : active + 1;
        } else if (key == kHome) {
            active = 1;
        } else if (key == kEnd) {
            active = n;
        } else if (key >= 33 && key <= 127) {
            if (const int found = bar.byLetter(key)) {
                active = found;
                chosen = true;
            }
        } else if (key == 0) {
            const bool moved = pointer.moved();
            // A press counted since the last look acts where it was made.
            const ButtonPresses press = M_PRESSES(0);
            const bool down = press.count > 0 || ISBUTTON_(0);
            const int row = press.count > 0 ? press.row : M_ROW();
            const int col = press.count > 0 ? press.col : M_COL();
            if (const int hit = bar.at(row, col)) {
                if (moved || down) active = hit;
                chosen = down;
            } else if (exits && down) {
                PUTKEY(kEsc);
                return kClickOutside;
            }
        } else if (key == kEnter || key == kPgUp || key == kPgDn) {
            chosen = true;
        }

        if (active != was) bar.moveHighlight(was, active);
        if (exits && key == kLeft) return kLeftExit;
        if (exits && key == kRight) return kRightExit;
        if (chosen) {
            M_WAIT(0);
            return active;
        }
    }
}

} // namespace qx
