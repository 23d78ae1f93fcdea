#pragma once
// The menu shell: start-up, the main loop, launching a chosen entry, the status line and the
// screen blanker. SHELLB is the program's entry; every end of the program unwinds to it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/shell_end.h"
#include "shell/program_state.h"
#include "ui/pick_rows.h"

namespace qx {

// Runs the program to its end and returns its exit status: 0, 1 when the end reported a
// failure, or the code of a fatal end.
int SHELLB();
[[noreturn]] void THEJOB();
bool INIT();
bool WINSET(const std::vector<std::string>& ARRAYIN, int TOPR_IN, int TOPC_IN, int& BOTR_OUT, int& BOTC_OUT);
bool WINSET(const PickRows& ARRAYIN, int TOPR_IN, int TOPC_IN, int& BOTR_OUT, int& BOTC_OUT);
// Ends the program with the exit status of the run: 1 once markFailedEnd was called, else 0.
[[noreturn]] void CLOSIT();
// The run ends by reporting a failure (a faulty menu file, a batch or parameter file that
// could not be written, a critical error): whatever way it then ends, it exits with status 1,
// and the first reason given is the line the program writes to stderr at its end.
void markFailedEnd(std::string_view reason = {});

bool FLUSH_BAT();
[[noreturn]] void ENDIT();

bool BOTLINE();
bool BLKSCREEN();

// The idle period after which a menu wait blanks the screen (about five minutes), and the
// expression the idle timeout runs then.
inline constexpr std::uint32_t kIdleTicks = 5 * 1080;
inline constexpr const char* kBlankerCall = "blkscreen()";
// Arms the idle timeout with the blanker.
void armBlanker();

// The shade character (B1h) the main screen and the full-screen editors are filled with.
inline constexpr char kShade[] = "\xB1";

} // namespace qx
