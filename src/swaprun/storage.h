#pragma once
// Swap storage: the saved regions go to expanded memory or, failing that, to the memory file,
// and come back from there in the same order. Reading back and discarding use only what the
// resident part holds.
#include <cstdint>
#include <string>
#include <vector>

#include "swaprun/block_table.h"
#include "swaprun/resident.h"
#include "swaprun/swaprun.h"

namespace qx::swaprun {

// A fatal failure of the read-back: MemoryFileLost or EmsLost.
struct ReadBackFailure {
    SwapResult code;
};

class SwapStorage {
public:
    explicit SwapStorage(Resident& r) : r_(r) {}

    // ---- before the run (may lie above the resident limit)
    // Saves every region: expanded memory first when allowed, else (or when it fails) the
    // memory file. `showBanner` is called before the memory file is chosen. Returns Ran or a
    // failure code.
    template <class Banner>
    SwapResult saveAll(const std::vector<Region>& regions, std::uint16_t paragraphs,
                       const std::vector<std::string>& locations, Banner&& showBanner) {
        if (r_.setting(Setting::UseEms) && openEms(paragraphs)) {
            if (saveEms(regions)) return SwapResult::Ran;
        }
        showBanner();
        if (const SwapResult code = openDisk(paragraphs, locations); code != SwapResult::Ran) return code;
        for (const Region& g : regions)
            if (!writeRegion(g)) return SwapResult::WriteFailed;
        return finishDisk();
    }

    // ---- after the run (resident)
    // Reads the regions back; fatal failures throw ReadBackFailure.
    void readBack(const std::vector<Region>& regions);
    void discard();

    // Expanded memory and the memory file one step at a time (tested on their own).
    bool openEms(std::uint16_t paragraphs);
    bool saveEms(const std::vector<Region>& regions);
    SwapResult openDisk(std::uint16_t paragraphs, const std::vector<std::string>& locations);
    bool writeRegion(Region g);
    SwapResult finishDisk();

private:
    bool emsStream(const std::vector<Region>& regions, bool toEms);
    void releaseEms();
    void readBackDisk(const std::vector<Region>& regions);
    void deleteFile();
    int handle() const;

    Resident& r_;
};

} // namespace qx::swaprun
