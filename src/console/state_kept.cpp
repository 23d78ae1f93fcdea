#include "console/state_kept.h"

#include "console/console.h"
#include "console/mouse_internal.h"

namespace qx {

RegistersKept::RegistersKept(std::initializer_list<int> registers) {
    for (const int r : registers) kept_.push_back({r, M_DATA(r)});
}

RegistersKept::RegistersKept(std::initializer_list<RegisterValue> values) {
    for (const RegisterValue& v : values) {
        kept_.push_back({v.reg, M_DATA(v.reg)});
        M_DATA(v.reg, v.value);
    }
}

RegistersKept::~RegistersKept() {
    for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) M_DATA(it->reg, it->value);
}

InterfaceKept::InterfaceKept() : block_(M_DATASAVE()) {}
InterfaceKept::~InterfaceKept() { M_DATAREST(block_); }

ColoursKept::ColoursKept() : standard_(STANDARD()), enhanced_(ENHANCED()) {}
ColoursKept::ColoursKept(int standard, int enhanced) : ColoursKept() {
    STANDARD(standard);
    ENHANCED(enhanced);
}
ColoursKept::~ColoursKept() {
    STANDARD(standard_);
    ENHANCED(enhanced_);
}

TitleKept::TitleKept() : title_(M_TITLE()) {}
TitleKept::TitleKept(const std::string& title) : TitleKept() { M_TITLE(title); }
TitleKept::~TitleKept() { M_TITLE(title_); }

namespace {
// The scan-line bits of the cursor's start line; the bit above them hides the cursor.
constexpr int kShapeLines = 0x1F;
} // namespace

TextCursorKept::TextCursorKept()
    : shown_(ISCURSOR()), row_(CSRROW()), col_(CSRCOL()), top_(CSRTOP() & kShapeLines), bottom_(CSRBOT()) {}

TextCursorKept::~TextCursorKept() {
    CSRSET(top_, bottom_);
    CSRPUT(row_, col_);
    if (shown_)
        CSRON();
    else
        CSROFF();
}

PointerHidden::PointerHidden() : shown_(M_ISCURSOR()) {
    if (shown_) M_CSROFF();
}
PointerHidden::~PointerHidden() {
    if (shown_) M_CSRON();
}

struct TrapPaused::Held {
    MouseDriver* driver;
    MouseDriver::EventHook hook;
};

TrapPaused::TrapPaused() {
    if (MouseDriver* d = ISMOUSE() ? mouse::driver() : nullptr) held_ = std::make_unique<Held>(Held{d, d->exchangeEventHandler({})});
}

TrapPaused::~TrapPaused() {
    KEYBOARD("");
    if (held_) held_->driver->exchangeEventHandler(std::move(held_->hook));
}

ScreenKept::ScreenKept() : cells_(SAVESCREEN()) {}
ScreenKept::ScreenKept(int top, int left, int bottom, int right)
    : area_(Area{top, left, bottom, right}), cells_(SAVESCREEN(top, left, bottom, right)) {}
ScreenKept::~ScreenKept() {
    if (area_) RESTSCREEN(area_->top, area_->left, area_->bottom, area_->right, cells_);
    else RESTSCREEN(cells_);
}

} // namespace qx
