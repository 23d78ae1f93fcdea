#include "platform/expanded_memory.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>
#include <memory>
#include <optional>
#include <vector>

#include "platform/machine.h"

namespace qx {

namespace {

using namespace ems;

constexpr std::uint16_t kEntryOffset = 0x0020;

class Manager {
public:
    Manager(Machine& m, int pages, std::uint8_t version)
        : m_(m), version_(version),
          // Zeroed by the system as pages are first touched, so an unused manager costs nothing.
          store_(static_cast<std::uint8_t*>(std::calloc(std::max<std::size_t>(std::size_t(pages) * kPageBytes, 1), 1))),
          used_(std::size_t(pages), false) {
        if (!store_) throw std::bad_alloc();
        handles_[0] = std::vector<int>{}; // the system's own handle, always open
    }

    void serve(Regs& r) {
        std::uint8_t status = kOk;
        switch (r.ah()) {
        case 0x40: break;
        case 0x41: r.bx = kFrameSegment; break;
        case 0x42:
            r.bx = static_cast<std::uint16_t>(freePages());
            r.dx = static_cast<std::uint16_t>(used_.size());
            break;
        case 0x43: status = allocate(r.bx, r.dx); break;
        case 0x44: status = map(r.al(), r.bx, r.dx); break;
        case 0x45: status = release(r.dx); break;
        case 0x46: r.setAl(version_); break;
        case 0x4B: {
            int open = 0;
            for (const auto& h : handles_) open += h.has_value();
            r.bx = static_cast<std::uint16_t>(open);
            break;
        }
        case 0x4C:
            if (!valid(r.dx)) status = kInvalidHandle;
            else r.bx = static_cast<std::uint16_t>(handles_[r.dx]->size());
            break;
        case 0x4E: status = version_ < 0x32 ? kUnknownFunction : pageMap(r); break;
        default: status = kUnknownFunction; break;
        }
        r.setAh(status);
    }

private:
    struct Slot {
        std::uint16_t handle = 0xFFFF, logical = 0xFFFF;
        bool mapped() const { return handle != 0xFFFF; }
    };

    bool valid(std::uint16_t handle) const { return handle < kHandles && handles_[handle].has_value(); }
    int freePages() const {
        int n = 0;
        for (bool u : used_) n += !u;
        return n;
    }
    std::uint32_t frame(int physical) const { return linear(kFrameSegment, 0) + std::uint32_t(physical) * kPageBytes; }
    std::uint8_t* page(const Slot& s) { return store_.get() + std::size_t((*handles_[s.handle])[s.logical]) * kPageBytes; }

    // What the program wrote into the frame belongs to the page mapped there.
    void unmap(int physical) {
        Slot& s = slots_[physical];
        if (s.mapped()) std::memcpy(page(s), m_.ptr(frame(physical)), kPageBytes);
        s = Slot{};
    }
    // A logical page is in one frame page at a time, so that its bytes have one home.
    void mapIn(int physical, std::uint16_t handle, std::uint16_t logical) {
        for (int p = 0; p < kPhysicalPages; ++p)
            if (slots_[p].handle == handle && slots_[p].logical == logical) unmap(p);
        unmap(physical);
        slots_[physical] = Slot{handle, logical};
        std::memcpy(m_.ptr(frame(physical)), page(slots_[physical]), kPageBytes);
    }

    std::uint8_t allocate(std::uint16_t count, std::uint16_t& handle) {
        if (count == 0) return kZeroPages;
        if (count > used_.size()) return kTooFewTotal;
        if (count > freePages()) return kTooFewFree;
        for (std::uint16_t h = 1; h < kHandles; ++h) {
            if (handles_[h]) continue;
            std::vector<int> pages;
            for (std::size_t i = 0; i < used_.size() && pages.size() < count; ++i) {
                if (used_[i]) continue;
                used_[i] = true;
                pages.push_back(static_cast<int>(i));
            }
            handles_[h] = std::move(pages);
            handle = h;
            return kOk;
        }
        return kNoHandles;
    }

    std::uint8_t map(std::uint8_t physical, std::uint16_t logical, std::uint16_t handle) {
        if (!valid(handle)) return kInvalidHandle;
        if (physical >= kPhysicalPages) return kPhysicalOutOfRange;
        if (logical == kUnmap && version_ >= 0x40) {
            unmap(physical);
            return kOk;
        }
        if (logical >= handles_[handle]->size()) return kLogicalOutOfRange;
        mapIn(physical, handle, logical);
        return kOk;
    }

    std::uint8_t release(std::uint16_t handle) {
        if (!valid(handle) || handle == 0) return kInvalidHandle;
        for (Slot& s : slots_)
            if (s.handle == handle) s = Slot{}; // its contents go with it
        for (int p : *handles_[handle]) used_[std::size_t(p)] = false;
        handles_[handle].reset();
        return kOk;
    }

    // 4Eh: 00 save the map to ES:DI, 01 set it from DS:SI, 02 both, 03 the map's size.
    std::uint8_t pageMap(Regs& r) {
        const std::uint8_t sub = r.al();
        if (sub > 3) return kInvalidSubfunction;
        if (sub == 3) {
            r.setAl(kMapBytes);
            return kOk;
        }
        if (sub == 0 || sub == 2) {
            const std::uint32_t to = linear(r.es, r.di);
            for (int p = 0; p < kPhysicalPages; ++p) {
                m_.ww(to + p * 4u, slots_[p].handle);
                m_.ww(to + p * 4u + 2, slots_[p].logical);
            }
        }
        if (sub == 1 || sub == 2) {
            const std::uint32_t from = linear(r.ds, r.si);
            for (int p = 0; p < kPhysicalPages; ++p) {
                const std::uint16_t h = m_.rw(from + p * 4u), l = m_.rw(from + p * 4u + 2);
                if (valid(h) && l < handles_[h]->size()) mapIn(p, h, l);
                else unmap(p); // the pages saved there have been released since
            }
        }
        return kOk;
    }

    Machine& m_;
    std::uint8_t version_;
    struct FreeBytes {
        void operator()(std::uint8_t* p) const { std::free(p); }
    };
    std::unique_ptr<std::uint8_t[], FreeBytes> store_;
    std::vector<bool> used_;
    std::array<std::optional<std::vector<int>>, kHandles> handles_{};
    std::array<Slot, kPhysicalPages> slots_{};
};

} // namespace

void installExpandedMemory(Machine& m, int pages, std::uint8_t version) {
    // The device header: no next driver, a character device with IOCTL, then the name.
    const std::uint32_t header = linear(kDriverSegment, 0);
    m.wd(header, 0xFFFFFFFF);
    m.ww(header + 4, 0xC000);
    for (int i = 0; i < 8; ++i) m.wb(header + kDeviceNameOffset + i, static_cast<std::uint8_t>(kDeviceName[i]));
    auto manager = std::make_shared<Manager>(m, pages, version);
    const FarPtr entry{kDriverSegment, kEntryOffset};
    m.installNative(entry, [&m, manager] { manager->serve(m.regs()); });
    m.setVector(0x67, entry);
}

} // namespace qx
