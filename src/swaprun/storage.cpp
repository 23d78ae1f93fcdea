// Expanded memory and the memory file: saving, reading back, discarding.
#include "swaprun/storage.h"

#include <algorithm>
#include <cstring>

#include "platform/expanded_memory.h"
#include "swaprun/memory_file.h"
#include "swaprun/services.h"

namespace qx::swaprun {

namespace {

constexpr std::uint16_t kPageParagraphs = 1024;  // one 16 KB logical page
constexpr std::uint16_t kChunkParagraphs = 4032; // 64,512 bytes per DOS transfer

bool ok(const Regs& r) { return r.ah() == 0; }

} // namespace

int SwapStorage::handle() const { return r_.w(at::kFileHandle); }

// ---------------------------------------------------------------- expanded memory

bool SwapStorage::openEms(std::uint16_t paragraphs) {
    Machine& m = r_.machine();
    const FarPtr v = m.vector(kEmsInt);
    for (std::uint16_t i = 0; i < 8; ++i)
        if (m.rb(linear(v.seg, static_cast<std::uint16_t>(ems::kDeviceNameOffset + i))) !=
            static_cast<std::uint8_t>(ems::kDeviceName[i]))
            return false;
    if (!ok(call(m, kEmsInt, withAh(0x40)))) return false;
    const Regs version = call(m, kEmsInt, withAh(0x46));
    if (!ok(version) || version.al() < 0x32) return false;
    Regs save = withAx(0x4E00);
    save.es = r_.segment();
    save.di = at::kEmsMap;
    if (!ok(call(m, kEmsInt, save))) return false;
    const Regs frame = call(m, kEmsInt, withAh(0x41));
    if (!ok(frame)) return false;
    Regs alloc = withAh(0x43);
    alloc.bx = static_cast<std::uint16_t>(paragraphs / kPageParagraphs + 1);
    alloc = call(m, kEmsInt, alloc);
    if (!ok(alloc)) return false;
    r_.setW(at::kEmsFrame, frame.bx);
    r_.setW(at::kEmsHandle, alloc.dx);
    r_.setW(at::kEmsPage, 0);
    r_.setW(at::kEmsOffset, 0);
    r_.setStorage(Storage::Ems);
    return true;
}

void SwapStorage::releaseEms() {
    Machine& m = r_.machine();
    Regs release = withAh(0x45);
    release.dx = r_.w(at::kEmsHandle);
    call(m, kEmsInt, release);
    Regs restore = withAx(0x4E01);
    restore.ds = r_.segment();
    restore.si = at::kEmsMap;
    call(m, kEmsInt, restore);
    r_.setStorage(Storage::None);
}

// One continuous stream over the logical pages, a mapped page at a time.
bool SwapStorage::emsStream(const std::vector<Region>& regions, bool toEms) {
    Machine& m = r_.machine();
    r_.setW(at::kEmsPage, 0);
    r_.setW(at::kEmsOffset, 0);
    for (const Region& g : regions) {
        std::uint16_t done = 0;
        while (done < g.count) {
            Regs map = withAx(0x4400); // physical page 0
            map.bx = r_.w(at::kEmsPage);
            map.dx = r_.w(at::kEmsHandle);
            if (!ok(call(m, kEmsInt, map))) return false;
            const std::uint16_t offset = r_.w(at::kEmsOffset);
            const auto chunk = static_cast<std::uint16_t>(std::min<int>(kPageParagraphs - offset, g.count - done));
            std::uint8_t* page = m.ptr(linear(r_.w(at::kEmsFrame), static_cast<std::uint16_t>(offset * 16)));
            std::uint8_t* mem = m.ptr(linear(static_cast<std::uint16_t>(g.start + done), 0));
            if (toEms) std::memmove(page, mem, std::size_t(chunk) * 16);
            else std::memmove(mem, page, std::size_t(chunk) * 16);
            r_.setW(at::kEmsChunk, chunk);
            done = static_cast<std::uint16_t>(done + chunk);
            const auto next = static_cast<std::uint16_t>(offset + chunk);
            if (next == kPageParagraphs) {
                r_.setW(at::kEmsPage, static_cast<std::uint16_t>(r_.w(at::kEmsPage) + 1));
                r_.setW(at::kEmsOffset, 0);
            } else {
                r_.setW(at::kEmsOffset, next);
            }
            Regs unmap = withAx(0x4400);
            unmap.bx = 0xFFFF;
            unmap.dx = r_.w(at::kEmsHandle);
            call(m, kEmsInt, unmap);
        }
    }
    return true;
}

bool SwapStorage::saveEms(const std::vector<Region>& regions) {
    if (emsStream(regions, true)) return true;
    releaseEms();
    return false;
}

// ---------------------------------------------------------------- the memory file

SwapResult SwapStorage::openDisk(std::uint16_t paragraphs, const std::vector<std::string>& locations) {
    int h = -1;
    const SwapResult code = chooseMemoryFile(r_, std::uint32_t(paragraphs) * 16, locations, h);
    if (code != SwapResult::Ran) return code;
    r_.setW(at::kFileHandle, static_cast<std::uint16_t>(h));
    r_.setStorage(Storage::Disk);
    return SwapResult::Ran;
}

void SwapStorage::deleteFile() {
    Regs del = withAh(0x41);
    del.ds = r_.segment();
    del.dx = at::kFilePath;
    call(r_.machine(), kDosInt, del);
}

bool SwapStorage::writeRegion(Region g) {
    Machine& m = r_.machine();
    for (std::uint16_t done = 0; done < g.count;) {
        const auto chunk = static_cast<std::uint16_t>(std::min<int>(kChunkParagraphs, g.count - done));
        Regs w = withAh(0x40);
        w.bx = static_cast<std::uint16_t>(handle());
        w.cx = static_cast<std::uint16_t>(chunk * 16);
        w.ds = static_cast<std::uint16_t>(g.start + done);
        w.dx = 0;
        w = call(m, kDosInt, w);
        if (w.carry || w.ax != chunk * 16) {
            Regs close = withAh(0x3E);
            close.bx = static_cast<std::uint16_t>(handle());
            call(m, kDosInt, close);
            deleteFile();
            r_.setStorage(Storage::None);
            return false;
        }
        done = static_cast<std::uint16_t>(done + chunk);
    }
    return true;
}

SwapResult SwapStorage::finishDisk() {
    Regs close = withAh(0x3E);
    close.bx = static_cast<std::uint16_t>(handle());
    if (call(r_.machine(), kDosInt, close).carry) {
        deleteFile();
        r_.setStorage(Storage::None);
        return SwapResult::WriteFailed;
    }
    return SwapResult::Ran;
}

// ---------------------------------------------------------------- after the run

void SwapStorage::readBack(const std::vector<Region>& regions) {
    if (r_.storage() == Storage::Ems) {
        if (!emsStream(regions, false)) {
            releaseEms();
            throw ReadBackFailure{SwapResult::EmsLost};
        }
        return;
    }
    if (r_.storage() == Storage::Disk) readBackDisk(regions);
}

void SwapStorage::readBackDisk(const std::vector<Region>& regions) {
    Machine& m = r_.machine();
    int h = -1;
    for (;;) {
        Regs open = withAx(0x3D00);
        open.ds = r_.segment();
        open.dx = at::kFilePath;
        open = call(m, kDosInt, open);
        if (!open.carry) {
            h = open.ax;
            break;
        }
        Regs prompt = withAh(0x09);
        prompt.ds = r_.segment();
        prompt.dx = at::kPrompt;
        call(m, kDosInt, prompt);
        const Regs key = call(m, kKeyboardInt, withAh(0x00));
        writeDosText(r_, "\r\n");
        if (key.ah() == 0x01) { // Esc
            deleteFile();
            r_.setStorage(Storage::None);
            throw ReadBackFailure{SwapResult::MemoryFileLost};
        }
    }
    bool failed = false;
    for (const Region& g : regions) {
        for (std::uint16_t done = 0; done < g.count && !failed;) {
            const auto chunk = static_cast<std::uint16_t>(std::min<int>(kChunkParagraphs, g.count - done));
            Regs rd = withAh(0x3F);
            rd.bx = static_cast<std::uint16_t>(h);
            rd.cx = static_cast<std::uint16_t>(chunk * 16);
            rd.ds = static_cast<std::uint16_t>(g.start + done);
            rd.dx = 0;
            rd = call(m, kDosInt, rd);
            failed = rd.carry || rd.ax != chunk * 16;
            done = static_cast<std::uint16_t>(done + chunk);
        }
    }
    Regs close = withAh(0x3E);
    close.bx = static_cast<std::uint16_t>(h);
    failed = call(m, kDosInt, close).carry || failed;
    if (failed) throw ReadBackFailure{SwapResult::MemoryFileLost};
}

void SwapStorage::discard() {
    if (r_.storage() == Storage::Ems) releaseEms();
    else if (r_.storage() == Storage::Disk) deleteFile();
    r_.setStorage(Storage::None);
}

} // namespace qx::swaprun
