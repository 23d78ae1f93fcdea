#pragma once
// The menu editor: MENUMOD adds, deletes and renames entries of every menu and saves the menu
// data file with a backup; MEDITIT edits one entry's command list and MEDIT a whole text file,
// both on the multi-line text editor with MFUNC as its key handler; CLICKSAVE and CLICKS2 turn
// clicks on their captions into Ctrl-W and Esc.
#include <string>
#include <string_view>
#include <vector>

#include "platform/expr_calls.h"
#include "shell/text_column.h"

namespace qx {

void MENUMOD();
// Edits the command list of entry WHICHONE (from 1) of the table whose command array is
// INARRAY and whose option array is TITLE; true when a new command list was stored.
bool MEDITIT(TextColumn& INARRAY, int WHICHONE, const TextColumn& TITLE);
void MEDIT(std::string_view MEMOFILE);
int MFUNC(int MODE, int LINE, int COL);
void CLICKSAVE();
void CLICKS2();

// Makes MENUMOD callable by name for as long as it lives (MEDIT takes a file name, so the file
// manager above this folder calls it directly).
class MenuEditProcedures {
public:
    MenuEditProcedures();

private:
    DefinedProcedures names_;
};

} // namespace qx
