// Arbitrary menu data files loaded, saved and loaded again: whatever loads without a fault is
// written so that it loads again without one, to the same menus, unless the save cannot write
// it (nothing to write, or a line longer than the reader takes), which the save must then see
// by reading it back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dosfs/dosfs.h"
#include "fuzz_world.h"
#include "menuedit/menu_save.h"
#include "shell/menu_loader.h"
#include "shell/program_state.h"

namespace {

using qx::fuzz::check;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static qx::fuzz::World world;
    static const auto dos = world.boot();
    if (size > 64 * 1024) return 0;
    world.scratch.write("IN.DAT", std::string_view(reinterpret_cast<const char*>(data), size));
    std::vector<qx::FileLine> lines;
    qx::ProgramState loaded;
    if (!qx::AFILEREAD("C:\\IN.DAT", lines, true) || !qx::buildMenuTables(loaded, lines).empty())
        return 0; // the program ends there

    // Written as the save writes it, through a file's handle, and read back from it.
    const std::vector<std::string> written = qx::menuedit::menuFileLines(loaded);
    const int out = qx::FCREATE("C:\\OUT.DAT");
    check(out >= 0, "creating the saved file");
    for (const std::string& line : written) check(qx::FWRITELINE(out, line), "writing a line");
    std::vector<qx::FileLine> again;
    const bool reread = qx::AFILEREAD(out, again, true);
    qx::FCLOSE(out);
    qx::ProgramState reloaded;
    const bool same = reread && qx::buildMenuTables(reloaded, again).empty() && qx::menuedit::sameMenus(loaded, reloaded);

    const bool writable = !written.empty() && std::none_of(written.begin(), written.end(), [](const std::string& l) {
        return l.size() > qx::kLongestWholeLine;
    });
    check(same == writable, "the saved menu loads again to the same menus, or the save sees that it cannot");
    return 0;
}
