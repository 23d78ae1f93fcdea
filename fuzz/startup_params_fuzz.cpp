// Arbitrary bytes as Quillox.prm, read at start-up by the whole program as it reads it: the
// first line either serves (no colour question, and the file is left as it was) or the
// program asks the colour question and writes the file anew with the scheme chosen. Either
// way the program starts, shows its menu and ends on Esc and Yes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "fuzz_world.h"
#include "shell/param_file.h"
#include "shell/program_state.h"
#include "shell/shell.h"

namespace {

using qx::fuzz::check;

// The colour scheme's line, as the program writes it when the user answers Yes.
std::string colourLine() { return qx::formatParamLine(qx::kColourDefaults) + "\r\n"; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static qx::fuzz::World world;
    if (size > 4096) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    world.scratch.clear();
    world.scratch.write("Quillox.dat", "#1]Editor]edit]\r\n");
    world.scratch.write("Quillox.prm", bytes);

    // The first line as the program reads it: a window of 512 bytes, NUL as a blank.
    const auto lines = qx::fuzz::modelLines(bytes);
    const std::string first = lines.empty() ? "" : lines[0].text.substr(0, 512);
    const bool serves = qx::parseParamLine(first).has_value();

    bool asked = false;
    world.term.then([&] {
        asked = qx::program().WIN1COORD; // marked for writing: the defaults are being asked for
        if (asked) world.term.key("Enter");
        world.term.key("Esc").key("Enter");
    });
    int status = -1;
    {
        const auto dos = world.boot();
        qx::ConsoleScope console(world.machine);
        status = qx::SHELLB();
    }
    check(world.term.scriptDone(), "the program ended before the script");
    check(status == 0, "the exit status");
    check(asked == !serves, "the colour question asked when, and only when, the line cannot serve");
    check(world.scratch.read("Quillox.prm") == (serves ? std::string(bytes) : colourLine()),
          "the parameter file kept, or written anew");
    check(world.scratch.read("thetemp.bat") == "cls\r\n", "the clearing batch");
    return 0;
}
