#include "platform/vector_server.h"

#include <string_view>

namespace qx {

namespace {

bool holds(const Machine& m, std::uint16_t seg, std::uint16_t off, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (m.rb(linear(seg, static_cast<std::uint16_t>(off + i))) != static_cast<std::uint8_t>(text[i])) return false;
    return true;
}

} // namespace

VectorServer::VectorServer(Machine& m) : m_(m), previous_(m.vector(0x2F)) {
    for (int n = 0; n < 256; ++n) set(static_cast<std::uint8_t>(n), m.vector(static_cast<std::uint8_t>(n)));
    const FarPtr entry{kSegment, kEntryOffset};
    m.installNative(entry, [this] { serve(); });
    m.setVector(0x2F, entry);
}

VectorServer::~VectorServer() {
    const FarPtr entry{kSegment, kEntryOffset};
    if (m_.vector(0x2F) == entry) m_.setVector(0x2F, previous_);
    m_.removeNative(entry);
}

void VectorServer::set(std::uint8_t n, FarPtr p) {
    const std::uint32_t at = linear(kSegment, static_cast<std::uint16_t>(kTableOffset + n * 4));
    m_.ww(at, p.off);
    m_.ww(at + 2, p.seg);
}

FarPtr VectorServer::entry(std::uint8_t n) const {
    const std::uint32_t at = linear(kSegment, static_cast<std::uint16_t>(kTableOffset + n * 4));
    return {m_.rw(at + 2), m_.rw(at)};
}

void VectorServer::serve() {
    Regs& r = m_.regs();
    if (r.ax == 0xCB00 && r.bx == 0xFFFF && holds(m_, r.ds, r.dx, "TSRINT()")) {
        r.ax = 0, r.bx = 0;
        return;
    }
    if (r.ax == 0xCB02 && r.bx == 0xFFFF && holds(m_, r.es, r.di, "Zuvuza!")) {
        ++table_requests_;
        r.ax = 0, r.bx = 0, r.dx = 0;
        r.es = kSegment, r.cx = kTableOffset;
        return;
    }
    m_.callFar(previous_);
}

} // namespace qx
