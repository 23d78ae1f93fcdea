// A run of the engine: the caller's state saved, the memory planned and saved, the chain
// shortened, the command processor run, and everything put back.
#include "swaprun/engine.h"

#include "dosfs/fatal_end.h"
#include "dosfs/replace.h"
#include "platform/shell_end.h"
#include "swaprun/banners.h"
#include "swaprun/block_table.h"
#include "swaprun/memory_file.h"
#include "swaprun/services.h"
#include "swaprun/storage.h"
#include "swaprun/vectors.h"

namespace qx::swaprun {

namespace {

constexpr std::uint8_t kMagic[4] = {'Z', 'U', 'V', 'U'};
constexpr std::uint16_t kNoMemory = 8; // DOS's error: insufficient memory

std::uint16_t currentPsp(Machine& m) { return call(m, kDosInt, withAh(0x51)).bx; }

void setDta(Machine& m, FarPtr p) {
    Regs r = withAh(0x1A);
    r.ds = p.seg;
    r.dx = p.off;
    call(m, kDosInt, r);
}

void setVector21(Machine& m, FarPtr p) {
    Regs r = withAx(0x2521);
    r.ds = p.seg;
    r.dx = p.off;
    call(m, kDosInt, r);
}

// The caller's screen as the BIOS reports it.
void saveVideo(Resident& r) {
    Machine& m = r.machine();
    const Regs mode = call(m, kVideoInt, withAh(0x0F));
    r.setB(at::kVideoMode, mode.al());
    r.setB(at::kVideoCols, mode.ah());
    r.setB(at::kVideoPage, mode.bh());
    Regs cur = withAh(0x03);
    cur.setBh(mode.bh());
    cur = call(m, kVideoInt, cur);
    r.setB(at::kCursorRow, cur.dh());
    r.setB(at::kCursorCol, cur.dl());
    r.setB(at::kCursorTop, cur.ch());
    r.setB(at::kCursorBot, cur.cl());
    // The command processor gets a visible cursor.
    Regs shape = withAh(0x01);
    if (mode.al() <= 3) shape.cx = 0x0607;
    else if (mode.al() == 7) shape.cx = 0x0C0D;
    else return;
    call(m, kVideoInt, shape);
}

void restoreVideo(Resident& r) {
    Machine& m = r.machine();
    const Regs now = call(m, kVideoInt, withAh(0x0F));
    if (now.al() != r.b(at::kVideoMode) || now.ah() != r.b(at::kVideoCols)) {
        Regs set = withAh(0x00);
        set.setAl(r.b(at::kVideoMode));
        call(m, kVideoInt, set);
    }
    if (!r.setting(Setting::RestoreCursor)) return;
    Regs page = withAh(0x05);
    page.setAl(r.b(at::kVideoPage));
    call(m, kVideoInt, page);
    Regs pos = withAh(0x02);
    pos.setBh(r.b(at::kVideoPage));
    pos.setDh(r.b(at::kCursorRow));
    pos.setDl(r.b(at::kCursorCol));
    call(m, kVideoInt, pos);
    Regs shape = withAh(0x01);
    shape.setCh(r.b(at::kCursorTop));
    shape.setCl(r.b(at::kCursorBot));
    call(m, kVideoInt, shape);
}

// The handle-table fields of the PSP (DOS 3 and later): 2Eh far pointer, 32h count, 34h
// the table's far pointer.
struct PspFields {
    std::uint32_t p2e;
    std::uint16_t count;
    std::uint32_t table;
};
PspFields readPspFields(Machine& m, std::uint16_t psp) {
    const std::uint32_t a = linear(psp, 0);
    return {m.rd(a + 0x2E), m.rw(a + 0x32), m.rd(a + 0x34)};
}
std::uint32_t tableLinear(std::uint32_t farPtr) {
    return linear(static_cast<std::uint16_t>(farPtr >> 16), static_cast<std::uint16_t>(farPtr & 0xFFFF));
}

// Everything after the resident part is set up; returns the result of the run.
class Run {
public:
    explicit Run(Resident& r) : r_(r), m_(r.machine()), blocks_(r), vectors_(r), storage_(r) {}

    SwapResult go(const Request& q) {
        psp_ = currentPsp(m_);
        r_.setW(at::kExitRecord, 0xFFFF);
        r_.setW(at::kTermCount, 0);
        r_.setB(at::kState, 0);
        r_.setStorage(Storage::None);
        r_.setB(at::kDosMajor, call(m_, kDosInt, withAh(0x30)).al());
        vectors_.save();
        const Regs dta = call(m_, kDosInt, withAh(0x2F));
        r_.setPtr(at::kCallerDta, {dta.es, dta.bx});
        setDta(m_, r_.far(at::kDta));
        saveVideo(r_);

        const SwapResult code = prepare(q);
        if (code != SwapResult::Ran) return finish(code);
        return finish(execute());
    }

private:
    SwapResult prepare(const Request& q) {
        const auto failed = [](SwapResult c) { return c != SwapResult::Ran; };
        const std::uint16_t environment = m_.rw(linear(psp_, 0x2C));
        if (const SwapResult c = findCommandProcessor(r_, environment); failed(c)) return c;
        if (q.location.size() > kMaxLocation) return SwapResult::BadLocation;
        if (const SwapResult c = buildTail(r_, q.command); failed(c)) return c;
        if (const SwapResult c = blocks_.walk(static_cast<std::uint16_t>(psp_ - 1)); failed(c)) return c;
        blocks_.plan(paragraphsToFree(q.kilobytes), r_.limit(), r_.setting(Setting::SaveFree));
        if (const SwapResult c = vectors_.analyse(blocks_, psp_); failed(c)) return c;
        if (blocks_.total() > 0) {
            r_.mark(state::kSaved);
            const auto locations = q.location.empty() ? defaultLocations(m_, environment) : splitLocations(q.location);
            const SwapResult c = storage_.saveAll(blocks_.regions(), blocks_.total(), locations,
                                                  [this] { showBanner(r_, savingBanner()); });
            if (failed(c)) {
                r_.mark(state::kSaved, false);
                return c;
            }
        }
        call(m_, kDosInt, withAh(0x0D));
        if (r_.dosMajor() >= 3) {
            const PspFields f = readPspFields(m_, psp_);
            if (f.count > 255) {
                if (r_.has(state::kSaved)) storage_.discard();
                r_.mark(state::kSaved, false);
                return SwapResult::TooManyHandles;
            }
            r_.setW(at::kPspFields, static_cast<std::uint16_t>(f.p2e & 0xFFFF));
            r_.setW(at::kPspFields + 2, static_cast<std::uint16_t>(f.p2e >> 16));
            r_.setW(at::kPspFields + 4, f.count);
            r_.setW(at::kPspFields + 6, static_cast<std::uint16_t>(f.table & 0xFFFF));
            r_.setW(at::kPspFields + 8, static_cast<std::uint16_t>(f.table >> 16));
            for (std::uint16_t i = 0; i < f.count; ++i)
                r_.setB(static_cast<std::uint16_t>(at::kHandleCopy + i), m_.rb(tableLinear(f.table) + i));
        }
        return SwapResult::Ran;
    }

    // From here on only the resident part may be used.
    SwapResult execute() {
        if (r_.has(state::kSaved)) blocks_.freeSaved();
        takeBannerAway(r_);
        r_.setB(at::kDrive, call(m_, kDosInt, withAh(0x19)).al());
        Regs dir = withAh(0x47);
        dir.setDl(0);
        dir.ds = r_.segment();
        dir.si = static_cast<std::uint16_t>(at::kDirectory + 1);
        r_.setB(at::kDirectory, '\\');
        call(m_, kDosInt, dir);

        const Regs old = call(m_, kDosInt, withAx(0x3521));
        r_.setPtr(at::kOld21, {old.es, old.bx});
        setVector21(m_, r_.far(at::kHook21));

        // The parameter block: inherited environment, the tail, the PSP's two FCBs.
        r_.setW(at::kExecBlock, 0);
        r_.setPtr(at::kExecBlock + 2, r_.far(at::kTail));
        r_.setPtr(at::kExecBlock + 6, {psp_, 0x5C});
        r_.setPtr(at::kExecBlock + 10, {psp_, 0x6C});
        Regs exec = withAx(0x4B00);
        exec.ds = r_.segment();
        exec.dx = at::kComspec;
        exec.es = r_.segment();
        exec.bx = at::kExecBlock;
        exec = call(m_, kDosInt, exec);
        const std::uint16_t error = exec.carry ? exec.ax : 0;

        setVector21(m_, r_.ptr(at::kOld21));
        const std::uint16_t terminations = r_.w(at::kTermCount);
        if (terminations >= 2)
            r_.setW(at::kExitRecord, r_.b(static_cast<std::uint16_t>(at::kTermSlots + ((terminations - 2) & 1))));
        vectors_.postRun(psp_);

        if (r_.setting(Setting::RestoreDir)) {
            Regs sel = withAh(0x0E);
            sel.setDl(r_.b(at::kDrive));
            call(m_, kDosInt, sel);
            Regs cd = withAh(0x3B);
            cd.ds = r_.segment();
            cd.dx = at::kDirectory;
            call(m_, kDosInt, cd);
        }
        if (r_.dosMajor() >= 3) {
            const std::uint32_t a = linear(psp_, 0);
            m_.ww(a + 0x2E, r_.w(at::kPspFields));
            m_.ww(a + 0x30, r_.w(at::kPspFields + 2));
            m_.ww(a + 0x32, r_.w(at::kPspFields + 4));
            m_.ww(a + 0x34, r_.w(at::kPspFields + 6));
            m_.ww(a + 0x36, r_.w(at::kPspFields + 8));
            const std::uint32_t table = linear(r_.w(at::kPspFields + 8), r_.w(at::kPspFields + 6));
            for (std::uint16_t i = 0; i < r_.w(at::kPspFields + 4); ++i)
                m_.wb(table + i, r_.b(static_cast<std::uint16_t>(at::kHandleCopy + i)));
        }
        if (r_.has(state::kSaved) && r_.storage() == Storage::Disk) showBanner(r_, returningBanner());
        blocks_.rebuild();
        setDta(m_, r_.ptr(at::kCallerDta));
        if (r_.has(state::kSaved)) {
            try {
                storage_.readBack(blocks_.regions());
            } catch (const ReadBackFailure& f) {
                takeBannerAway(r_);
                // Nothing of the run outlives the program: not what is left of the memory
                // file, not what the command processor left running.
                storage_.discard();
                hangUpChildren();
                fatalEnd(r_, f.code);
            }
        }
        vectors_.restore();
        m_.out(kPicMaskPort, r_.b(at::kPicMask));
        if (r_.has(state::kSaved)) storage_.discard();
        if (r_.has(state::kWatched)) return SwapResult::WatchedVectorChanged;
        return error == kNoMemory ? SwapResult::NoMemoryToRun : dosError(error);
    }

    SwapResult finish(SwapResult code) {
        takeBannerAway(r_);
        restoreVideo(r_);
        vectors_.restore(); // anything still replaced after an earlier failure
        setDta(m_, r_.ptr(at::kCallerDta));
        return code;
    }

    Resident& r_;
    Machine& m_;
    BlockTable blocks_;
    Vectors vectors_;
    SwapStorage storage_;
    std::uint16_t psp_ = 0;
};

} // namespace

Resident residentOf(Machine& m) {
    Resident r(m, static_cast<std::uint16_t>(currentPsp(m) + layout::kResidentStart));
    bool laid = true;
    for (std::uint16_t i = 0; i < 4; ++i) laid = laid && r.b(at::kMagic + i) == kMagic[i];
    if (!laid) {
        for (std::uint16_t i = 0; i < 4; ++i) r.setB(at::kMagic + i, kMagic[i]);
        for (Setting s : {Setting::Overwrite, Setting::SaveFree, Setting::RestoreDir, Setting::RestoreCursor})
            r.setSetting(s, false);
        r.setSetting(Setting::Server, true);
        r.setSetting(Setting::UseEms, true);
        r.setW(at::kExitRecord, 0xFFFF);
        Vectors(r).layDefaults();
    }
    const std::uint16_t seg = r.segment();
    // The hook counts terminations and passes every call on unchanged.
    m.installNative(r.far(at::kHook21), [&m, seg] {
        Resident res(m, seg);
        Regs& regs = m.regs();
        if (regs.ah() == 0x4C || regs.ah() == 0x31) {
            const std::uint16_t n = res.w(at::kTermCount);
            res.setB(static_cast<std::uint16_t>(at::kTermSlots + (n & 1)), regs.al());
            res.setW(at::kTermCount, static_cast<std::uint16_t>(n + 1));
        }
        m.callFar(res.ptr(at::kOld21));
    });
    // Critical errors while the shell is away: ignore under DOS 2, fail from DOS 3 on.
    m.installNative(r.far(at::kCritical), [&m, seg] {
        Resident res(m, seg);
        m.regs().setAl(res.dosMajor() >= 3 ? 3 : 0);
    });
    m.wb(r.far(at::kDummy).linear(), Machine::kIret);
    return r;
}

SwapResult run(Machine& m, const Request& request) {
    Resident r = residentOf(m);
    return Run(r).go(request);
}

void fatalEnd(Resident& r, SwapResult code) {
    Machine& m = r.machine();
    const bool lostFile = code == SwapResult::MemoryFileLost;
    const char* what = lostFile ? "The memory file is missing!" : "Unable to read EMS!";
    writeDosText(r, std::string("\r\nFATAL ERROR: ") + what);
    // The line on stderr at the end names the memory file by its Linux path.
    tellEndReason(lostFile ? HOSTPATH(r.text(at::kFilePath, kMaxFilePath)) + ": " + what : std::string(what));
    Vectors vectors(r);
    if (!vectors.refetchFromServer()) {
        writeDosText(r, "\r\nDo you want to R)eboot, or F)lush the application (risking lockup)? ");
        for (;;) {
            const std::uint8_t scan = call(m, kKeyboardInt, withAh(0x00)).ah();
            // R never restarts the host: like F it ends the program, vectors set back.
            if (scan == 0x13 || scan == 0x21) {
                vectors.restore();
                break;
            }
        }
    }
    call(m, kDosInt, withAx(static_cast<std::uint16_t>(0x4C00 | (resultCode(code) & 0xFF))));
    throw ShellEnd{resultCode(code)}; // when DOS left the ending to the program
}

} // namespace qx::swaprun
