#pragma once
// The interface state registers, read and written with M_DATA, and the result codes that the
// windows leave in kResult. Registers 5-7, 12-15, 18, 20, 21 and 23 are not used by the program.

namespace qx {

// ---------------------------------------------------------------- registers
// The pick list's first shown option and highlighted line when it last returned; with
// kResume = 1, where the next pick list starts.
inline constexpr int kFirstShown = 1;
inline constexpr int kHighlightLine = 2;
// 1: a left click outside the window closes it (result kResultOutsideClick) and answers
// M_QUERY with Esc; 0: such clicks are ignored.
inline constexpr int kCloseOnOutsideClick = 3;
// 1 when the last pick list or viewer was closed by a click outside it.
inline constexpr int kClosedByOutsideClick = 4;
// The usable area: windows stay inside these rows and columns.
inline constexpr int kTopmostRow = 8;
inline constexpr int kLeftmostCol = 9;
inline constexpr int kLowestRow = 10;
inline constexpr int kRightmostCol = 11;
// Shadow of windows and dialog boxes: a keypad digit as for BOX (0 or 5: none), and its attribute.
inline constexpr int kShadowPos = 16;
inline constexpr int kShadowAttr = 17;
// 1: a typed letter that finds an option in the pick list also chooses it.
inline constexpr int kLetterChooses = 19;
// 1: pick list, viewer and dialogs put back the screen they covered when they close.
inline constexpr int kRestoreUnder = 22;
// Corners of the pick list or viewer window when it last returned.
inline constexpr int kLastTop = 24;
inline constexpr int kLastLeft = 25;
inline constexpr int kLastBottom = 26;
inline constexpr int kLastRight = 27;
// 1 when the user moved or resized the last pick list or viewer window.
inline constexpr int kMoved = 28;
// 1: the pick list resumes at kFirstShown and kHighlightLine instead of the first option.
inline constexpr int kResume = 29;
// Result code of the last pick list, viewer or picker (kResult... below).
inline constexpr int kResult = 30;
// File offset of the first line shown when the viewer last returned (32 bits).
inline constexpr int kViewerOffset = 31;

// ---------------------------------------------------------------- results in kResult
inline constexpr int kResultChosen = -1;       // an option was chosen
inline constexpr int kResultClosed = 0;        // closed with Esc or the close symbol
inline constexpr int kResultOutsideClick = -2; // closed by a left click outside it
inline constexpr int kResultEmpty = -3;        // the option list was empty
inline constexpr int kResultNoFit = -6;        // the window does not fit the usable area
inline constexpr int kResultCannotOpen = -7;   // the file to view could not be opened
inline constexpr int kResultNoSubdirs = -9;    // the directory holds no sub-directories
inline constexpr int kResultNoMatch = -10;     // no file matches
inline constexpr int kResultNone = -999;       // no window has run yet

} // namespace qx
