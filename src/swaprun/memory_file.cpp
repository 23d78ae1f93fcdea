// The memory file's location, name and creation.
#include "swaprun/memory_file.h"

#include <cstdio>

#include "dosfs/fatal_end.h"
#include "swaprun/services.h"

namespace qx::swaprun {

namespace {

constexpr std::uint16_t kSearchDirs = 0x17;  // read-only, hidden, system, directory
constexpr std::uint16_t kSearchFiles = 0x27; // normal, read-only, hidden, system, archive
constexpr std::uint8_t kDirectoryAttr = 0x10;
constexpr std::size_t kMaxAfterPrefix = 64;
constexpr std::uint16_t kFileExists = 80;

// A DOS path handed to DOS in the resident part's path buffer.
void putPath(Resident& r, const std::string& path) { r.setText(at::kFilePath, path); }

// Directory search on the path buffer: the found entry's attribute, or -1.
int findFirst(Resident& r, std::uint16_t attributes) {
    Machine& m = r.machine();
    Regs dta = withAh(0x1A);
    dta.ds = r.segment();
    dta.dx = at::kDta;
    call(m, kDosInt, dta);
    Regs f = withAh(0x4E);
    f.cx = attributes;
    f.ds = r.segment();
    f.dx = at::kFilePath;
    f = call(m, kDosInt, f);
    if (f.carry) return -1;
    return r.b(at::kDta + 0x15);
}

bool isRoot(const std::string& p) { return p.size() == 3 && p[1] == ':' && p[2] == '\\'; }

std::string parentOf(const std::string& p) {
    const auto slash = p.rfind('\\');
    return slash <= 2 ? p.substr(0, 3) : p.substr(0, slash);
}

struct Candidate {
    std::string path; // full DOS path
    int drive;        // 0 = A
};

// Why a candidate cannot be one (Ran when it can), and whether that ends the whole search.
struct Resolution {
    SwapResult reason = SwapResult::Ran;
    bool endsSearch = false;
};

// Drive and full path of a candidate.
Resolution resolve(Resident& r, const std::string& text, Candidate& out) {
    Machine& m = r.machine();
    std::string rest = text;
    int drive = call(m, kDosInt, withAh(0x19)).al();
    if (rest.size() >= 2 && rest[1] == ':') {
        char letter = rest[0];
        if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
        if (letter < 'A' || letter > 'Z') return {SwapResult::NoSuchDrive};
        drive = letter - 'A';
        rest = rest.substr(2);
    }
    if (rest.size() > kMaxAfterPrefix) return {SwapResult::BadLocation, true};
    std::string path = std::string(1, static_cast<char>('A' + drive)) + ":";
    if (rest.empty() || rest[0] != '\\') {
        Regs cwd = withAh(0x47);
        cwd.setDl(static_cast<std::uint8_t>(drive + 1));
        cwd.ds = r.segment();
        cwd.si = at::kFilePath;
        cwd = call(m, kDosInt, cwd);
        if (cwd.carry) return {SwapResult::NoSuchDrive};
        const std::string dir = r.text(at::kFilePath, 64);
        path += "\\" + dir;
        if (!dir.empty() && !rest.empty()) path += "\\";
    }
    path += rest;
    if (path.size() == 2) path += "\\";
    if (path.size() > kMaxFilePath) return {SwapResult::BadLocation};
    out = {path, drive};
    return {};
}

} // namespace

std::vector<std::string> splitLocations(std::string_view list) {
    std::vector<std::string> out;
    std::size_t i = 0;
    do {
        while (i < list.size() && (list[i] == '\r' || list[i] == '\n')) ++i;
        std::string c;
        while (i < list.size() && list[i] != ';' && list[i] != '\r' && list[i] != '\n') c.push_back(list[i++]);
        while (i < list.size() && list[i] != ';') ++i; // a line end ends the candidate
        out.push_back(c);
    } while (i++ < list.size());
    return out;
}

std::string memoryFileName(int hour, int minute, int second, int hundredths) {
    char name[9];
    std::snprintf(name, sizeof name, "%02X%02X%02X%02X", second & 0xFF, hundredths & 0xFF, hour & 0xFF, minute & 0xFF);
    return name;
}

void writeDosText(Resident& r, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        r.setB(static_cast<std::uint16_t>(at::kMessage + i), static_cast<std::uint8_t>(text[i]));
    r.setB(static_cast<std::uint16_t>(at::kMessage + text.size()), '$');
    Regs w = withAh(0x09);
    w.ds = r.segment();
    w.dx = at::kMessage;
    call(r.machine(), kDosInt, w);
}

SwapResult chooseMemoryFile(Resident& r, std::uint32_t bytes, const std::vector<std::string>& candidates, int& handle) {
    Machine& m = r.machine();
    SwapResult reason = SwapResult::BadLocation;
    std::vector<std::string> list = candidates.empty() ? std::vector<std::string>{""} : candidates;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Candidate c;
        const Resolution resolved = resolve(r, list[i], c);
        if (resolved.endsSearch) return resolved.reason;
        if (resolved.reason != SwapResult::Ran) {
            reason = resolved.reason;
            continue;
        }
        // What the candidate names: a directory (a new name goes in it), a file, or a new
        // name in an existing directory.
        bool generate = false, existing = false;
        if (isRoot(c.path)) {
            generate = true;
        } else {
            const bool slash = c.path.back() == '\\';
            if (slash) c.path.pop_back();
            putPath(r, c.path);
            const int attr = findFirst(r, kSearchDirs);
            if (attr >= 0 && (attr & kDirectoryAttr)) {
                generate = true;
            } else if (attr >= 0 && !slash) {
                existing = true;
            } else {
                const std::string parent = parentOf(c.path);
                putPath(r, parent);
                const int pattr = isRoot(parent) ? kDirectoryAttr : findFirst(r, kSearchDirs);
                if (slash || pattr < 0 || !(pattr & kDirectoryAttr)) {
                    reason = SwapResult::BadLocation;
                    continue;
                }
            }
        }
        Regs space = withAh(0x36);
        space.setDl(static_cast<std::uint8_t>(c.drive + 1));
        space = call(m, kDosInt, space);
        if (space.ax == 0xFFFF) {
            reason = SwapResult::NoSuchDrive;
            continue;
        }
        if (std::uint64_t(space.ax) * space.bx * space.cx < bytes) {
            reason = SwapResult::NoSpace;
            continue;
        }
        if (existing && !r.setting(Setting::Overwrite)) {
            reason = SwapResult::FileExists;
            continue;
        }
        // The file is made new, for the owner alone (function 5Bh): an existing file that may
        // be overwritten is removed first, so no link is ever followed.
        const auto createNew = [&]() {
            Regs create = withAh(0x5B);
            create.cx = 0;
            create.ds = r.segment();
            create.dx = at::kFilePath;
            return call(m, kDosInt, create);
        };
        Regs create;
        if (generate) {
            std::string dir = c.path;
            if (dir.back() != '\\') dir += '\\';
            bool made = false;
            for (int t = 0; t < kNameTries && !made; ++t) {
                const Regs now = call(m, kDosInt, withAh(0x2C));
                const std::string name = memoryFileName(now.ch(), now.cl(), now.dh(), now.dl());
                if (dir.size() + name.size() > kMaxFilePath) break;
                putPath(r, dir + name);
                if (findFirst(r, kSearchFiles) >= 0) continue; // taken: read the clock again
                create = createNew();
                if (!create.carry) made = true;
                else if (create.ax != kFileExists) return dosError(create.ax);
            }
            if (!made) {
                reason = SwapResult::BadLocation;
                continue;
            }
        } else {
            putPath(r, c.path);
            if (existing) {
                Regs del = withAh(0x41);
                del.ds = r.segment();
                del.dx = at::kFilePath;
                call(m, kDosInt, del);
            }
            create = createNew();
            if (create.carry) {
                // A named file that cannot be made: on to the next, the current directory last.
                if (i + 1 == list.size() && !list[i].empty()) list.push_back("");
                reason = dosError(create.ax);
                continue;
            }
        }
        handle = create.ax;
        // A program killed while the command processor runs removes it on its way out.
        removeAtFatalEnd(r.text(at::kFilePath, kMaxFilePath));
        const std::string prompt = std::string("\r\nPlease insert the disk with the memory file in drive ") +
                                   static_cast<char>('A' + c.drive) + ":\r\nPress ESCape to abort, or any other key to retry$";
        for (std::size_t k = 0; k < prompt.size(); ++k)
            r.setB(static_cast<std::uint16_t>(at::kPrompt + k), static_cast<std::uint8_t>(prompt[k]));
        return SwapResult::Ran;
    }
    return reason;
}

} // namespace qx::swaprun
