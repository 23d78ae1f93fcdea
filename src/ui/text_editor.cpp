// The text editor's run: the key loop with its key-handling function, and the display-only
// form.
#include "ui/text_editor.h"

#include <algorithm>
#include <cstdint>

#include "console/console.h"
#include "console/key_codes.h"
#include "platform/bda.h"
#include "platform/machine.h"
#include "ui/text_editor_buffer.h"
#include "ui/text_editor_view.h"

namespace qx {

namespace {

using namespace textedit;

constexpr std::uint8_t kBiosInsert = 0x80;

Window windowOf(int top, int left, int bottom, int right) {
    Window w{top, left, std::max(bottom, top), std::max(right, left)};
    return w;
}

Break breakOf(std::string_view typed) {
    if (typed == "\n") return Break::Lf;
    if (typed == "\r") return Break::Cr;
    return Break::CrLf;
}

int attrOf(int attr) { return attr >= 0 ? attr & 0xFF : STANDARD(); }

// The BIOS Insert flag follows the editor's insert mode, so the status indicators show it.
void showInsert(bool on) {
    Machine& m = machine();
    const std::uint8_t f = m.rb(bda::kShiftFlags);
    const auto want = static_cast<std::uint8_t>(on ? (f | kBiosInsert) : (f & ~kBiosInsert));
    if (want != f) m.wb(bda::kShiftFlags, want);
    SETINSMODE(on);
}

enum class Outcome { Continue, Save, Abandon };

class Run {
public:
    Run(std::string_view text, const Window& w, const TextEditOptions& o)
        : o_(o),
          buf_(text, Layout{o.lineLength > 0 ? o.lineLength : w.width(), std::max(1, o.tabWidth)},
               o.textSoftBreaks, breakOf(o.typedBreak), static_cast<std::size_t>(-1), o.userText),
          view_(w, attrOf(o.attr), std::max(1, o.tabWidth)) {
        buf_.moveTo(static_cast<std::size_t>(std::max(o.line, 1) - 1), o.col);
        view_.placeAt(buf_, o.winRow, o.winCol);
    }

    Outcome run() {
        insert_ = INSMODE();
        draw();
        Outcome out = answer(call(kEditStart), 0);
        while (out == Outcome::Continue) {
            draw();
            showInsert(insert_);
            int key = WAITKEY();
            if (key == 0) {
                out = answer(call(kEditIdle), 0);
                if (out != Outcome::Continue) break;
                view_.putCursor(buf_); // the function draws outside the window, but may move the cursor
                key = READKEY();
            }
            out = handle(key);
        }
        return out;
    }

    const EditBuffer& buffer() const { return buf_; }
    const EditView& view() const { return view_; }
    bool changed() const { return changed_; }

private:
    int call(int mode) {
        if (!o_.keyFunc) return kEditDefault;
        const Pos c = buf_.cursor();
        return o_.keyFunc(mode, static_cast<int>(c.line) + 1, buf_.cursorColumn());
    }

    // What an answer of the key-handling function means for the key it was given (0: none).
    static Outcome answer(int a, int key) {
        if (a != kEditSave && a != kEditAbandon && a != kEditIgnore) a = kEditDefault;
        if (a == kEditSave || (a == kEditDefault && key == kCtrlW)) return Outcome::Save;
        if (a == kEditAbandon || (a == kEditDefault && key == kEsc)) return Outcome::Abandon;
        return Outcome::Continue;
    }

    void draw() {
        view_.follow(buf_);
        view_.draw(buf_.lines());
        view_.putCursor(buf_);
    }

    bool move(int key) {
        const auto page = static_cast<std::size_t>(view_.window().height());
        switch (key) {
        case kLeft: buf_.left(); break;
        case kRight: buf_.right(); break;
        case kUp: buf_.up(); break;
        case kDown: buf_.down(); break;
        case kHome: buf_.home(); break;
        case kEnd: buf_.end(); break;
        case kCtrlLeft: buf_.wordLeft(); break;
        case kCtrlRight: buf_.wordRight(); break;
        case kPgUp:
            view_.scrollLines(-static_cast<long>(page), buf_.lines().size());
            buf_.up(page);
            break;
        case kPgDn:
            view_.scrollLines(static_cast<long>(page), buf_.lines().size());
            buf_.down(page);
            break;
        case kCtrlHome: buf_.moveTo(view_.topLine(), 0); break;
        case kCtrlPgUp: buf_.textStart(); break;
        case kCtrlPgDn: buf_.textEnd(); break;
        case kIns:
            insert_ = !insert_;
            showInsert(insert_);
            break;
        default: return false;
        }
        return true;
    }

    bool edit(int key) {
        switch (key) {
        case kEnter: buf_.breakLine(); break;
        case kBackspace: buf_.backspace(); break;
        case kDel: buf_.del(); break;
        case kCtrlY: buf_.deleteLine(); break;
        case kCtrlT: buf_.deleteWord(); break;
        default:
            if (key != kTab && (key < 32 || key > 255)) return false;
            buf_.type(static_cast<unsigned char>(key), insert_);
        }
        changed_ = true;
        return true;
    }

    Outcome handle(int key) {
        if (key != kCtrlW && key != kEsc) {
            if (move(key)) return Outcome::Continue;
            if (o_.editing && edit(key)) return Outcome::Continue;
        }
        return answer(call(changed_ ? kEditKeyChanged : kEditKeyUnchanged), key);
    }

    const TextEditOptions& o_;
    EditBuffer buf_;
    EditView view_;
    bool insert_ = false;
    bool changed_ = false;
};

} // namespace

TextEditResult EDITTEXT(std::string_view text, int top, int left, int bottom, int right,
                        const TextEditOptions& options) {
    Run run(text, windowOf(top, left, bottom, right), options);
    TextEditResult r;
    r.saved = run.run() == Outcome::Save;
    r.changed = run.changed();
    if (r.saved) {
        r.text = run.buffer().text(true);
        r.plain = run.buffer().text(false);
    } else {
        r.text = r.plain = std::string(text);
    }
    r.line = static_cast<int>(run.buffer().cursor().line) + 1;
    r.col = run.buffer().cursorColumn();
    r.winRow = static_cast<int>(run.buffer().cursor().line - run.view().topLine());
    r.winCol = r.col - run.view().leftCol();
    return r;
}

std::string MEMOEDIT(std::string_view text, int top, int left, int bottom, int right,
                     const TextEditOptions& options) {
    return EDITTEXT(text, top, left, bottom, right, options).text;
}

void MEMOSHOW(std::string_view text, int top, int left, int bottom, int right, int attr, bool textSoftBreaks,
              int tabWidth) {
    const Window w = windowOf(top, left, bottom, right);
    const int tab = std::max(1, tabWidth);
    const EditBuffer buf(text, Layout{w.width(), tab}, textSoftBreaks, Break::CrLf,
                         static_cast<std::size_t>(w.height()));
    EditView(w, attrOf(attr), tab).draw(buf.lines());
}

std::string_view TEXTLINEEND(std::string_view text) {
    const std::size_t lf = text.find('\n');
    if (lf == std::string_view::npos) return "\r\n";
    return text.find("\r\n") == std::string_view::npos ? "\n" : "\r\n";
}

} // namespace qx
