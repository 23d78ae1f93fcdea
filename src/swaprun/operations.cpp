// ZUVUZACL and the operations for other callers.
#include <stdexcept>

#include "dosfs/memory.h"
#include "swaprun/engine.h"
#include "swaprun/vectors.h"

namespace qx {

namespace {

Machine& machineOfDos() {
    Machine* m = dosMachine();
    if (!m) throw std::logic_error("the swap engine runs on a booted DOS");
    return *m;
}

void setSetting(swaprun::Setting s, std::optional<int> on, bool byDefault) {
    swaprun::Resident r = swaprun::residentOf(machineOfDos());
    r.setSetting(s, on ? *on != 0 : byDefault);
}

} // namespace

int ZUVUZACL(SwapArg a1, SwapArg a2, SwapArg a3) {
    return resultCode(swaprun::run(machineOfDos(), swaprun::parseArguments(a1, a2, a3)));
}

void ZUVUSERVER(std::optional<int> on) { setSetting(swaprun::Setting::Server, on, true); }
void ZUVUOVERWR(std::optional<int> on) { setSetting(swaprun::Setting::Overwrite, on, false); }
void ZUVURESDIR(std::optional<int> on) { setSetting(swaprun::Setting::RestoreDir, on, false); }
void ZUVURESCUR(std::optional<int> on) { setSetting(swaprun::Setting::RestoreCursor, on, false); }
void ZUVUUSEEMS(std::optional<int> on) { setSetting(swaprun::Setting::UseEms, on, true); }

int ZUVUEXITCD() {
    const swaprun::Resident r = swaprun::residentOf(machineOfDos());
    return static_cast<std::int16_t>(r.w(swaprun::at::kExitRecord));
}

bool ZUVUVECSET(std::optional<int> vector, std::optional<int> bits) {
    if (!vector || !bits || *vector < 0 || *bits < 0) return false;
    if (*vector > 255 || *bits > 63) return true;
    swaprun::Resident r = swaprun::residentOf(machineOfDos());
    swaprun::Vectors v(r);
    v.setAction(*vector, static_cast<std::uint16_t>((v.action(*vector) & ~swaprun::action::kConfig) | *bits));
    return true;
}

int ZUVUVECNXT() {
    swaprun::Resident r = swaprun::residentOf(machineOfDos());
    return swaprun::Vectors(r).nextChanged();
}

} // namespace qx
