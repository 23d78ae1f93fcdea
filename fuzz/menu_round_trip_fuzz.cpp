// Arbitrary menu data files loaded, saved and loaded again: whatever loads without a fault is
// written so that it loads again without one, to the same menus, unless the save cannot write
// it (nothing to write, or a line longer than the reader takes), which the save must then see
// by reading it back.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dosfs/dosfs.h"
#include "menuedit/menu_save.h"
#include "platform/dos/dos.h"
#include "platform/host/headless_terminal.h"
#include "platform/machine.h"
#include "shell/menu_loader.h"
#include "shell/program_state.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

// One emulated PC with DOS over a directory of its own, for the whole run.
struct Pc {
    std::string dir;
    qx::host::FakeClock clock;
    qx::host::HeadlessTerminal term{clock};
    qx::Machine machine{term, clock};
    std::unique_ptr<qx::DosScope> dos;

    Pc() {
        char pattern[] = "/tmp/quillox-fuzz-XXXXXX";
        check(::mkdtemp(pattern) != nullptr);
        dir = pattern;
        qx::DosConfig config;
        config.home = dir;
        config.startDirectory = dir;
        dos = std::make_unique<qx::DosScope>(machine, config);
    }
    ~Pc() {
        dos.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    // The DOS path of a file of the directory.
    std::string path(const char* name) const { return "C:" + replaceSlashes(dir) + "\\" + name; }
    static std::string replaceSlashes(std::string s) {
        std::replace(s.begin(), s.end(), '/', '\\');
        return s;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Pc pc;
    qx::Dos& dos = pc.dos->dos();

    const int in = qx::FCREATE(pc.path("IN.DAT"));
    check(in >= 0);
    check(dos.write(in, data, static_cast<std::uint32_t>(size)).value == size);
    std::vector<qx::FileLine> lines;
    const bool readable = qx::AFILEREAD(in, lines, true);
    qx::FCLOSE(in);
    qx::ProgramState loaded;
    if (!readable || !qx::buildMenuTables(loaded, lines).empty()) return 0; // the program ends there

    const std::vector<std::string> written = qx::menuedit::menuFileLines(loaded);
    const int out = qx::FCREATE(pc.path("OUT.DAT"));
    check(out >= 0);
    for (const std::string& line : written) check(qx::FWRITELINE(out, line));
    std::vector<qx::FileLine> again;
    const bool reread = qx::AFILEREAD(out, again, true);
    qx::FCLOSE(out);
    qx::ProgramState reloaded;
    const bool same = reread && qx::buildMenuTables(reloaded, again).empty() && qx::menuedit::sameMenus(loaded, reloaded);

    const bool writable = !written.empty() && std::none_of(written.begin(), written.end(), [](const std::string& l) {
        return l.size() > qx::kLongestWholeLine;
    });
    check(same == writable);
    return 0;
}
