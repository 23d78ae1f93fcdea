#pragma once
// The engine's own lines on row 0, written through the video BIOS while the shell's screen
// services are away.
#include <string>

#include "swaprun/resident.h"

namespace qx::swaprun {

std::string savingBanner();
std::string returningBanner();

// Saves row 0 and the cursor, writes the 80 columns of `text` in black on light grey and
// puts the cursor back. Only in the text modes 0-3 and 7; false when nothing was shown.
bool showBanner(Resident& r, const std::string& text);
// Rewrites the saved row 0 and cursor, when a banner is shown.
void takeBannerAway(Resident& r);

} // namespace qx::swaprun
