#pragma once
// Dialogs, messages and boxes: the message boxes with an OK button, the box that stays up while
// work goes on, the yes/no question, the two-note beep, the bar of prompts and the framed panel.
// They draw through the screen services, wait through the key poll and take their frame,
// shadow, restore-screen and click-outside settings from the interface state block.
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// A colour of -1 (or any negative number) means the standard attribute for the box and the
// enhanced one for its buttons and highlighted prompt; a colour c means c and ROLOC(c).

// A message box with an OK button; returns 0 once the user pressed a key or the left button.
int M_DISPLAY(std::string_view text, int colour = -1);
// The same with two lines of text.
int M_DISP2(std::string_view text1, std::string_view text2, int colour = -1);
// A message box that stays on the screen; returns true at once.
bool M_MESSAGE(std::string_view text, int colour = -1);
// A yes/no question: true for Yes, false for No. The answering key stays the last key.
bool M_QUERY(std::string_view question, int colour = -1);
// Two short notes on the speaker; returns 0.
int M_SQUEAK();

// A bar of prompts at the given rows and columns, chosen with the cursor keys, a first letter,
// Enter or the mouse. Returns the prompt's number (1 to n), 0 for Esc, and when exits is true
// -1 for a left click outside the prompts, -2 for Left and -3 for Right. With messages (one per
// prompt), the highlighted prompt's message is shown centred on messageRow.
int M_PROMPT(bool exits, int active, const std::vector<int>& rows, const std::vector<int>& cols,
             const std::vector<std::string>& prompts, int colour = -1,
             const std::vector<std::string>& messages = {}, int messageRow = 0);

// A framed panel in one of nine frame styles (anything else: no visible frame), with a shadow
// when shadowPos is above 0, a divider across the third row for styles 3 to 6 and titles
// centred on the top and bottom edges. False, drawing nothing, when the corners are reversed.
bool ZRBOX(int top, int left, int bottom, int right, int colour = -1, int shadowPos = 0, int shadowAttr = 8,
           int style = 1, std::string_view topTitle = "", std::string_view bottomTitle = "");
// The whole screen in ROLOC(STANDARD()), style 1, no shadow and no titles.
bool ZRBOX();

} // namespace qx
