#pragma once
// A resident vector server, as a program loaded before Quillox would be: it answers the
// multiplex interrupt (2Fh) function CBh with a table of 256 interrupt vectors to use while
// an application is swapped out. Without one, the multiplex interrupt answers "no server".
// Tests install it to see the swap engine take its replacement vectors.
#include <cstdint>

#include "platform/machine.h"

namespace qx {

class VectorServer {
public:
    static constexpr std::uint16_t kSegment = 0x0680; // resident below the DOS arena

    // Goes resident in front of the multiplex interrupt with a table holding the vectors as
    // they are now.
    explicit VectorServer(Machine& m);
    ~VectorServer(); // leaves memory, unhooking itself if it is still first
    VectorServer(const VectorServer&) = delete;
    VectorServer& operator=(const VectorServer&) = delete;

    // The table entry for interrupt n.
    void set(std::uint8_t n, FarPtr p);
    FarPtr entry(std::uint8_t n) const;
    FarPtr table() const { return {kSegment, kTableOffset}; }
    int tableRequests() const { return table_requests_; }

private:
    static constexpr std::uint16_t kEntryOffset = 0x0000;
    static constexpr std::uint16_t kTableOffset = 0x0010;
    void serve();
    Machine& m_;
    FarPtr previous_;
    int table_requests_ = 0;
};

} // namespace qx
