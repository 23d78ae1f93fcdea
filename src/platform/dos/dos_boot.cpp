// Booting DOS on the machine: the memory arena with COMMAND's block, the program's
// environment and PSP, the DOS vectors, the drives and the current directories.
#include <algorithm>

#include "platform/dos/dos.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/faults.h"
#include "platform/dos/file_table.h"
#include "platform/dos/name_cache.h"
#include "platform/dos/paths.h"
#include "platform/dos/replacements.h"
#include "platform/dos/searches.h"
#include "platform/host/fs/host_fs.h"
#include "platform/program_layout.h"

namespace qx {

namespace {

constexpr std::uint16_t kDosSegment = 0x0070;   // the kernel's own code and data
constexpr std::uint16_t kFirstMcb = 0x0700;
constexpr std::uint16_t kCommandParagraphs = 0x0100; // the resident command processor

Dos* currentDos = nullptr;

std::string baseName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string dirName(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool looksLikeDosPath(const std::string& s) {
    return s.size() >= 3 && s[1] == ':' && (s[2] == '\\' || s[2] == '/');
}

} // namespace

DosConfig DosConfig::fromSettings(const MachineSettings& settings) {
    DosConfig c;
    if (settings.drives) c.drives = dos::DriveMap::parse(*settings.drives);
    c.home = settings.home;
    c.comspec = settings.comspec;
    c.tempDirectories = settings.temp_directories;
    return c;
}

Dos* Dos::current() { return currentDos; }
void Dos::setCurrent(Dos* dos) { currentDos = dos; }

Dos::Dos(Machine& machine, DosConfig config)
    : m_(machine), config_(std::move(config)), arena_(std::make_unique<dos::MemoryArena>(machine, kFirstMcb)),
      names_(std::make_unique<dos::NameCache>()),
      paths_(std::make_unique<dos::Paths>(config_.drives, *names_)),
      searches_(std::make_unique<dos::Searches>(machine, *paths_, *names_)), faults_(std::make_unique<dos::Faults>()),
      replacements_(std::make_unique<dos::Replacements>()) {
    // Drives and the current directory: the host's, where a drive holds it.
    paths_->currentDrive = config_.drives.mapped(2) ? 2 : 0;
    for (int d = 0; d < 26; ++d) {
        if (config_.drives.mapped(d) && !config_.drives.mapped(paths_->currentDrive)) paths_->currentDrive = d;
    }
    const auto start = config_.startDirectory ? host::fs::realPath(*config_.startDirectory) : host::fs::currentDirectory();
    if (start) {
        const int d = config_.drives.driveOf(*start);
        if (d >= 0) {
            if (auto parts = paths_->dosPartsOf(d, *start); parts && dos::Paths::join(*parts).size() <= 63) {
                paths_->currentDrive = d;
                paths_->cwd[static_cast<std::size_t>(d)] = std::move(*parts);
            }
        }
    }
    installDosVectors();
    layOutMemory();
    files_ = std::make_unique<dos::FileTable>(m_, psp_);
    files_->setUpStandardHandles();
    dta_ = FarPtr{psp_, 0x80};
    m_.setProgramCodeSegment(static_cast<std::uint16_t>(psp_ + layout::kCodeStart));
}

Dos::~Dos() {
    if (currentDos == this) currentDos = nullptr;
    // Each vector goes back to what it was before boot while it still leads here (a program
    // may have put its own over it); the kernel's entries become IRETs either way, so a call
    // after the end never reaches this object.
    for (const InstalledVector& v : vectors_) {
        if (m_.vector(v.number) == v.entry) m_.setVector(v.number, v.previous);
        m_.removeNative(v.entry);
    }
}

void Dos::installDosVectors() {
    // Interrupts 20h-2Fh lead into the kernel, outside the program's memory; 20h and 21h
    // serve the program, the others do nothing beyond being there.
    std::uint16_t offset = 0x0100;
    for (std::uint8_t n : {0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2E, 0x2F}) {
        const FarPtr entry{kDosSegment, offset};
        offset = static_cast<std::uint16_t>(offset + 16);
        if (n == 0x21) m_.installNative(entry, [this] { int21(m_.regs()); });
        else if (n == 0x20) m_.installNative(entry, [this] { terminate(0); });
        else m_.installNative(entry, [] {});
        vectors_.push_back({n, entry, m_.vector(n)});
        m_.setVector(n, entry);
    }
}

std::string Dos::dosPathOfHostFile(const std::string& hostPath) {
    const std::string dir = host::fs::realPath(dirName(hostPath)).value_or(dirName(hostPath));
    const std::string name = baseName(hostPath);
    const int drive = config_.drives.driveOf(dir);
    if (drive < 0) return {};
    const auto parts = paths_->dosPartsOf(drive, dir);
    if (!parts) return {};
    std::string dosName = names_->dosName(dir, name);
    if (dosName.empty()) {
        // Not there (a home directory without the program file): its name as DOS would show it.
        auto plain = dos::plainName(name);
        dosName = plain ? *plain : dos::makeAlias(name, {});
    }
    std::string out = std::string(1, static_cast<char>('A' + drive)) + ":\\" + dos::Paths::join(*parts);
    if (!parts->empty()) out += '\\';
    return out + dosName;
}

std::string Dos::programDosPath() {
    const std::string exe = host::fs::executablePath().value_or("/quillox");
    if (config_.home) {
        const std::string home = host::fs::realPath(*config_.home).value_or(*config_.home);
        return dosPathOfHostFile(host::fs::join(home, baseName(exe)));
    }
    return dosPathOfHostFile(exe);
}

std::string Dos::comspecDosPath() {
    const std::string& c = config_.comspec;
    if (looksLikeDosPath(c) || c.empty() || c.front() != '/') return c;
    const std::string dos = host::fs::exists(c) ? dosPathOfHostFile(c) : std::string();
    return dos.empty() ? c : dos; // a command processor off the drives keeps its host path
}

std::string Dos::tempDosPath() {
    for (const std::string& dir : config_.tempDirectories)
        if (const auto p = dosPathOf(dir)) return *p;
    return {};
}

void Dos::layOutMemory() {
    arena_->format();
    std::uint16_t error = 0, largest = 0;
    const std::uint16_t command = arena_->allocate(kCommandParagraphs, static_cast<std::uint16_t>(kFirstMcb + 1), error, largest);
    arena_->setName(command, "COMMAND");
    // The command processor's PSP: its own parent, as the first shell is.
    m_.ww(linear(command, 0), 0x20CD);
    m_.ww(linear(command, 0x16), command);

    // The environment: COMSPEC, TEMP, the end of the strings, then the program's path.
    std::string env = "COMSPEC=" + comspecDosPath();
    env.push_back('\0');
    if (const std::string temp = tempDosPath(); !temp.empty()) {
        env += "TEMP=" + temp;
        env.push_back('\0');
    }
    env.push_back('\0');
    const std::string program = programDosPath();
    std::string tail;
    if (!program.empty()) {
        tail.push_back('\x01');
        tail.push_back('\0');
        tail += program;
        tail.push_back('\0');
    }
    const auto envParagraphs = static_cast<std::uint16_t>(std::max<std::size_t>(0x10, (env.size() + tail.size() + 15) / 16));
    const auto predictedPsp = static_cast<std::uint16_t>(command + kCommandParagraphs + 1 + envParagraphs + 1);
    const std::uint16_t envSeg = arena_->allocate(envParagraphs, predictedPsp, error, largest);
    const std::string block = env + tail;
    for (std::size_t i = 0; i < block.size(); ++i) m_.wb(linear(envSeg, static_cast<std::uint16_t>(i)), static_cast<std::uint8_t>(block[i]));

    psp_ = arena_->allocate(config_.programParagraphs, predictedPsp, error, largest);
    std::string name = program.substr(program.rfind('\\') == std::string::npos ? 0 : program.rfind('\\') + 1);
    name = name.substr(0, name.find('.'));
    arena_->setName(psp_, name.empty() ? "QUILLOX" : name);

    const std::uint32_t p = linear(psp_, 0);
    m_.ww(p + 0x00, 0x20CD);                                           // INT 20h
    m_.ww(p + 0x02, static_cast<std::uint16_t>(psp_ + config_.programParagraphs)); // first segment beyond
    const FarPtr terminate = m_.vector(0x22), breakHandler = m_.vector(0x23), critical = m_.vector(0x24);
    for (const auto& [at, v] : {std::pair<std::uint32_t, FarPtr>{0x0A, terminate}, {0x0E, breakHandler}, {0x12, critical}}) {
        m_.ww(p + at, v.off);
        m_.ww(p + at + 2, v.seg);
    }
    m_.ww(p + 0x16, command);       // parent: the command processor
    m_.ww(p + 0x2C, envSeg);
    m_.wd(p + 0x38, 0xFFFFFFFF);    // no previous PSP
    m_.ww(p + 0x40, version());
    m_.wb(p + 0x50, 0xCD);          // INT 21h, RETF
    m_.wb(p + 0x51, 0x21);
    m_.wb(p + 0x52, 0xCB);
    for (std::uint32_t fcb : {0x5Cu, 0x6Cu})
        for (std::uint32_t i = 1; i <= 11; ++i) m_.wb(p + fcb + i, ' ');
    m_.wb(p + 0x80, 0);             // an empty command tail
    m_.wb(p + 0x81, 0x0D);
    dataNext_ = linear(static_cast<std::uint16_t>(psp_ + layout::kDataStart), 0);
}

FarPtr Dos::reserveProgramData(std::string_view tag, std::uint16_t bytes) {
    if (const auto it = reserved_.find(tag); it != reserved_.end()) return it->second;
    const std::uint32_t end = linear(static_cast<std::uint16_t>(psp_ + config_.programParagraphs), 0);
    const std::uint32_t size = (std::uint32_t(bytes) + 15) & ~15u;
    if (dataNext_ + size > end) return FarPtr{};
    const FarPtr at{static_cast<std::uint16_t>(dataNext_ >> 4), 0};
    dataNext_ += size;
    for (std::uint32_t i = 0; i < size; ++i) m_.wb(at.linear() + i, 0);
    reserved_.emplace(std::string(tag), at);
    return at;
}

std::uint16_t Dos::environmentSegment() const { return m_.rw(linear(psp_, 0x2C)); }

DosScope::DosScope(Machine& machine) : DosScope(machine, DosConfig::fromSettings(machine.settings())) {}

DosScope::DosScope(Machine& machine, DosConfig config)
    : dos_(std::make_unique<Dos>(machine, std::move(config))), previous_(Dos::current()) {
    Dos::setCurrent(dos_.get());
}

DosScope::~DosScope() {
    Dos::setCurrent(previous_);
    dos_.reset();
}

} // namespace qx
