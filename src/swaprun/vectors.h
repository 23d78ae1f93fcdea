#pragma once
// The interrupt vectors around a run: saved on entry, analysed against the memory to be
// saved (replaced, masked or refused), checked and put in place again after the command
// processor ends, and set back once the memory is home.
#include <cstdint>
#include <optional>

#include "swaprun/block_table.h"
#include "swaprun/resident.h"
#include "swaprun/swaprun.h"

namespace qx::swaprun {

namespace action {
constexpr std::uint16_t kReplaceIfSaved = 0x01;
constexpr std::uint16_t kRefuseIfSaved = 0x02;
constexpr std::uint16_t kAlwaysReplace = 0x04;
constexpr std::uint16_t kWatch = 0x08;
constexpr std::uint16_t kRestore = 0x10;
constexpr std::uint16_t kNeedsServer = 0x20;
constexpr std::uint16_t kFromServer = 0x40;
constexpr std::uint16_t kReplaced = 0x80;
constexpr std::uint16_t kChanged = 0x100;
constexpr std::uint16_t kConfig = 0x3F;
} // namespace action

constexpr int kSavedVectors = 255; // vector 255 is never touched

// The action table entry a vector starts with.
std::uint16_t defaultAction(int vector);

class Vectors {
public:
    explicit Vectors(Resident& r) : r_(r) {}

    void layDefaults();
    std::uint16_t action(int n) const;
    void setAction(int n, std::uint16_t bits);
    FarPtr saved(int n) const;

    void save(); // vectors 0-254 and the interrupt controller's mask
    // Ran, or vectorRefused(n) when vector n may not be replaced.
    SwapResult analyse(const BlockTable& blocks, std::uint16_t psp);
    void postRun(std::uint16_t psp);
    void restore();
    // After a fatal read-back failure: true when the vectors came from the resident vector
    // server and were fetched from it again; false when the caller must ask what to do.
    bool refetchFromServer();
    // The next vector whose watched value changed, its mark cleared; -1 when none.
    int nextChanged();

    // An entry of the resident vector server's table, when one answers.
    std::optional<FarPtr> fromServer(int n);

private:
    FarPtr replacement(int n, std::uint16_t psp) const;
    FarPtr current(int n) const;
    void install(int n, FarPtr p);

    Resident& r_;
};

} // namespace qx::swaprun
