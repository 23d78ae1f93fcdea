// The INT 21h entry: DOS functions at register level, with DS:DX and the other pointers
// into emulated memory, served by the kernel's services. Failures set the carry flag with the
// error code in AX.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/searches.h"
#include "platform/host/fs/host_fs.h"

namespace qx {

namespace {

constexpr std::size_t kLongestPath = 128;

// A transfer buffer at DS:DX of CX bytes that lies in one piece of memory.
bool contiguous(const Regs& r) {
    return r.dx + std::uint32_t(r.cx) <= 0x10000 && linear(r.ds, r.dx) + std::uint32_t(r.cx) <= Machine::kMemorySize;
}

std::string asciiz(const Machine& m, std::uint16_t seg, std::uint16_t off, std::size_t limit = kLongestPath) {
    std::string s;
    for (std::size_t i = 0; i < limit; ++i) {
        const char c = static_cast<char>(m.rb(linear(seg, static_cast<std::uint16_t>(off + i))));
        if (c == '\0') break;
        s.push_back(c);
    }
    return s;
}

void putAsciiz(Machine& m, std::uint16_t seg, std::uint16_t off, const std::string& s) {
    for (std::size_t i = 0; i < s.size(); ++i)
        m.wb(linear(seg, static_cast<std::uint16_t>(off + i)), static_cast<std::uint8_t>(s[i]));
    m.wb(linear(seg, static_cast<std::uint16_t>(off + s.size())), 0);
}

void fail(Regs& r, std::uint16_t error) {
    r.ax = error;
    r.carry = true;
}

// Sets AX to a value, or fails with the error.
void answer(Regs& r, const DosResult& res) {
    if (!res.ok()) return fail(r, res.error);
    r.ax = static_cast<std::uint16_t>(res.value);
    r.carry = false;
}

void answer(Regs& r, std::uint16_t error) {
    if (error) return fail(r, error);
    r.carry = false;
}

// Function 36h answers in 16-bit words: larger volumes show bigger clusters, and what still
// does not fit is cut at the largest count.
void freeSpaceAnswer(Regs& r, const Dos::FreeSpace& s) {
    std::uint32_t perCluster = s.sectorsPerCluster, avail = s.availableClusters, total = s.totalClusters;
    while ((total > 0xFFFF || avail > 0xFFFF) && perCluster < 0x4000) {
        perCluster *= 2;
        avail /= 2;
        total /= 2;
    }
    r.ax = static_cast<std::uint16_t>(perCluster);
    r.bx = static_cast<std::uint16_t>(std::min<std::uint32_t>(avail, 0xFFFF));
    r.cx = static_cast<std::uint16_t>(s.bytesPerSector);
    r.dx = static_cast<std::uint16_t>(std::min<std::uint32_t>(total, 0xFFFF));
}

// A command processor may be named by a host path beyond the drives (COMSPEC=/bin/sh with
// no drive on /): a search for such a path finds that one file, as DOS shows it.
std::uint16_t findHostFile(Machine& m, std::uint32_t dta, const std::string& hostPath) {
    if (dos::hasWildcards(hostPath)) return doserr::kFileNotFound;
    const auto info = host::fs::stat(hostPath);
    if (!info || info->type != host::fs::FileType::Regular) return doserr::kFileNotFound;
    const std::string base = hostPath.substr(hostPath.rfind('/') + 1);
    const std::string name = dos::plainName(base).value_or(dos::makeAlias(base, {}));
    for (std::uint32_t i = 0; i < dos::kFindRecordSize; ++i) m.wb(dta + i, 0);
    m.wb(dta + dos::kFindAttribute, dos::attributesOf(base, *info));
    m.ww(dta + dos::kFindTime, dos::packedTime(info->modified));
    m.ww(dta + dos::kFindDate, dos::packedDate(info->modified));
    m.wd(dta + dos::kFindSize, static_cast<std::uint32_t>(std::min<std::uint64_t>(info->size, 0xFFFFFFFFu)));
    for (std::size_t i = 0; i < name.size() && i < 12; ++i) m.wb(dta + dos::kFindName + i, static_cast<std::uint8_t>(name[i]));
    return 0;
}

} // namespace

void Dos::int21(Regs& r) {
    Machine& m = m_;
    r.carry = false;
    switch (r.ah()) {
    case 0x09: { // write a $-terminated string at the cursor through the video BIOS
        for (std::uint16_t i = 0; i < 0xFFFF; ++i) {
            const std::uint8_t c = m.rb(linear(r.ds, static_cast<std::uint16_t>(r.dx + i)));
            if (c == '$') break;
            Regs v;
            v.ax = static_cast<std::uint16_t>(0x0E00 | c);
            v.bx = m.rb(0x462) << 8; // the active page
            m.intr(0x10, v);
        }
        r.setAl('$');
        break;
    }
    case 0x0D: break; // disk reset: nothing is held back from the host
    case 0x0E: r.setAl(static_cast<std::uint8_t>(selectDrive(r.dl()))); break;
    case 0x19: r.setAl(static_cast<std::uint8_t>(currentDrive())); break;
    case 0x1A: setDta({r.ds, r.dx}); break;
    case 0x2F: r.es = dta().seg, r.bx = dta().off; break;
    case 0x25: m.setVector(r.al(), {r.ds, r.dx}); break;
    case 0x35: {
        const FarPtr v = m.vector(r.al());
        r.es = v.seg, r.bx = v.off;
        break;
    }
    case 0x2A: {
        const Date d = date();
        r.cx = static_cast<std::uint16_t>(d.year);
        r.setDh(static_cast<std::uint8_t>(d.month));
        r.setDl(static_cast<std::uint8_t>(d.day));
        r.setAl(static_cast<std::uint8_t>(d.weekday));
        break;
    }
    case 0x2C: {
        const TimeOfDay t = timeOfDay();
        r.setCh(static_cast<std::uint8_t>(t.hour));
        r.setCl(static_cast<std::uint8_t>(t.minute));
        r.setDh(static_cast<std::uint8_t>(t.second));
        r.setDl(static_cast<std::uint8_t>(t.hundredths));
        break;
    }
    case 0x30:
        r.ax = version();
        r.bx = 0;
        r.cx = 0;
        break;
    case 0x36: {
        const auto s = freeSpace(r.dl());
        if (!s) r.ax = 0xFFFF;
        else freeSpaceAnswer(r, *s);
        break;
    }
    case 0x3B: answer(r, changeDirectory(asciiz(m, r.ds, r.dx))); break;
    case 0x3C: answer(r, create(asciiz(m, r.ds, r.dx), r.cx)); break;
    case 0x5B: answer(r, createNew(asciiz(m, r.ds, r.dx), r.cx)); break;
    case 0x3D: answer(r, open(asciiz(m, r.ds, r.dx), r.al())); break;
    case 0x3E: answer(r, close(r.bx)); break;
    case 0x3F: {
        // Straight into memory unless the buffer wraps at the end of its segment or of memory.
        if (contiguous(r)) {
            answer(r, read(r.bx, m.ptr(linear(r.ds, r.dx)), r.cx));
            break;
        }
        std::vector<std::uint8_t> buf(std::max<std::uint16_t>(r.cx, 1)); // never a null buffer
        const DosResult res = read(r.bx, buf.data(), r.cx);
        for (std::uint32_t i = 0; i < res.value; ++i) m.wb(linear(r.ds, static_cast<std::uint16_t>(r.dx + i)), buf[i]);
        answer(r, res);
        break;
    }
    case 0x40: {
        if (contiguous(r)) {
            answer(r, write(r.bx, m.ptr(linear(r.ds, r.dx)), r.cx)); // CX = 0 truncates
            break;
        }
        std::vector<std::uint8_t> buf(std::max<std::uint16_t>(r.cx, 1));
        for (std::uint32_t i = 0; i < r.cx; ++i) buf[i] = m.rb(linear(r.ds, static_cast<std::uint16_t>(r.dx + i)));
        answer(r, write(r.bx, buf.data(), r.cx));
        break;
    }
    case 0x41: answer(r, remove(asciiz(m, r.ds, r.dx))); break;
    case 0x42: {
        const auto offset = static_cast<std::int32_t>(std::uint32_t(r.cx) << 16 | r.dx);
        const DosResult res = seek(r.bx, offset, r.al());
        answer(r, res);
        if (res.ok()) r.dx = static_cast<std::uint16_t>(res.value >> 16);
        break;
    }
    case 0x47: {
        std::string path;
        const std::uint16_t err = currentDirectory(r.dl(), path);
        if (path.size() > 63) path.resize(63); // what the caller's 64 bytes hold
        if (!err) putAsciiz(m, r.ds, r.si, path);
        answer(r, err);
        break;
    }
    case 0x48: {
        std::uint16_t error = 0, largest = 0;
        const std::uint16_t seg = arena_->allocate(r.bx, psp_, error, largest);
        if (error) {
            fail(r, error);
            r.bx = largest;
        } else {
            r.ax = seg;
            r.carry = false;
        }
        break;
    }
    case 0x49: answer(r, arena_->free(r.es)); break;
    case 0x4A: {
        std::uint16_t largest = 0;
        const std::uint16_t error = arena_->resize(r.es, r.bx, largest);
        answer(r, error);
        if (error == doserr::kNoMemory) r.bx = largest;
        break;
    }
    case 0x4B: {
        if (r.al() != 0) return fail(r, doserr::kInvalidFunction);
        // The parameter block: environment segment, then the far pointer to the command tail.
        const std::uint32_t block = linear(r.es, r.bx);
        const FarPtr tailAt{m.rw(block + 4), m.rw(block + 2)};
        const std::uint8_t length = std::min<std::uint8_t>(m.rb(tailAt.linear()), 126);
        std::string tail;
        for (std::uint16_t i = 0; i < length; ++i) tail.push_back(static_cast<char>(m.rb(tailAt.linear() + 1 + i)));
        answer(r, exec(asciiz(m, r.ds, r.dx), tail));
        break;
    }
    case 0x4C: terminate(r.al()); break;
    case 0x4D: r.ax = returnCode(); break;
    case 0x4E: {
        const std::string mask = asciiz(m, r.ds, r.dx);
        if (!mask.empty() && mask.front() == '/') answer(r, findHostFile(m, dta().linear(), mask));
        else answer(r, findFirst(mask, r.cx));
        break;
    }
    case 0x4F: answer(r, findNext()); break;
    case 0x51:
    case 0x62: r.bx = psp_; break;
    default: fail(r, doserr::kInvalidFunction); break;
    }
}

} // namespace qx
