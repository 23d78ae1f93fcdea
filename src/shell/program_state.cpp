#include "shell/program_state.h"

#include <stdexcept>

namespace qx {

namespace {
ProgramState* current = nullptr;
} // namespace

MenuTable* ProgramState::menuTable(std::string_view id) {
    if (id == "1") return &MENU1;
    if (id == "h" || id == "H") return &MENUH;
    const auto it = SUBMENUS.find(std::string(id));
    return it == SUBMENUS.end() ? nullptr : &it->second;
}

ProgramState& program() {
    if (!current) throw std::logic_error("no program state is current");
    return *current;
}

bool hasProgram() { return current != nullptr; }

ProgramStateScope::ProgramStateScope() : previous_(current) { current = &state_; }

ProgramStateScope::~ProgramStateScope() { current = previous_; }

} // namespace qx
