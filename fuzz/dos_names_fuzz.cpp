// Host names chosen by whoever writes a directory, as DOS sees them: every entry gets one DOS
// name, in 8.3 form and upper case, no two alike; a host name with an 8.3 form of its own that
// no other entry shares keeps it; each name opens its own file; names stay as they were while
// their entries exist. Then an arbitrary DOS path through the path functions: none of them may
// reach a file outside the drive.
//
// Input: host names separated by '/', then after a line feed the DOS path. The first byte
// says which entries are directories and which are removed before the second reading.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dosfs/drives.h"
#include "dosfs/files.h"
#include "dosfs/textfile.h"
#include "fuzz_world.h"
#include "platform/dos/dos_names.h"

namespace {

using qx::fuzz::check;

constexpr std::size_t kMostNames = 24;
// Every kind of entry: a search with an attribute takes those that share a bit with it.
constexpr int kEverything = 0x37;
const char* const kOutside = "outside the drive";

struct HostEntry {
    std::string name;
    bool directory = false;
};

std::vector<HostEntry> hostEntries(std::string_view names, std::uint8_t plan) {
    std::vector<HostEntry> out;
    std::set<std::string> seen;
    std::size_t from = 0;
    while (from <= names.size() && out.size() < kMostNames) {
        const std::size_t to = std::min(names.find('/', from), names.size());
        std::string n;
        for (char c : names.substr(from, to - from))
            if (c != 0) n.push_back(c);
        from = to + 1;
        if (n.size() > 255) n.resize(255);
        if (n.empty() || n == "." || n == ".." || !seen.insert(n).second) continue;
        out.push_back({n, ((plan >> (out.size() % 4)) & 1) != 0});
    }
    return out;
}

// The DOS names of the directory's entries, each with the number of the entry whose file or
// directory it opens (read from the file, or from the directory's marker file).
std::map<std::string, std::string> dosNames() {
    std::map<std::string, std::string> out;
    for (std::string n = qx::FINDFIRST("C:\\D\\*.*", kEverything); !n.empty(); n = qx::FINDNEXT()) {
        if (n == "." || n == "..") continue;
        check(qx::dos::exactFcb(n).has_value(), "a DOS name in 8.3 form, upper case");
        std::string owner;
        if (qx::FINDATTR() & 0x10) {
            const int h = qx::FOPEN("C:\\D\\" + n + "\\OWNER", 0);
            check(h >= 0, "a directory opened by its DOS name");
            owner = qx::FREADLINE(h);
            qx::FCLOSE(h);
        } else {
            const int h = qx::FOPEN("C:\\D\\" + n, 0);
            check(h >= 0, "a file opened by its DOS name");
            owner = qx::FREADLINE(h);
            qx::FCLOSE(h);
        }
        check(out.emplace(n, owner).second, "two entries with one DOS name");
    }
    return out;
}

// fresh: the first reading of the directory, where every 8.3 form no other entry shares is
// its entry's own; later readings keep the names given before.
void checkNames(const std::map<std::string, std::string>& names, const std::vector<HostEntry>& all,
                const std::vector<HostEntry>& entries, bool fresh) {
    check(names.size() == entries.size(), "one DOS name for each entry");
    std::map<std::string, std::string> dosOf; // host name -> DOS name
    for (const auto& [dos, owner] : names) {
        const std::size_t i = std::strtoul(owner.c_str(), nullptr, 10);
        check(i < all.size(), "a DOS name opens something else");
        check(dosOf.emplace(all[i].name, dos).second, "each DOS name opens its own entry");
    }
    std::map<std::string, int> plainCount;
    for (const HostEntry& e : entries)
        if (const auto p = qx::dos::plainName(e.name)) ++plainCount[*p];
    for (const HostEntry& e : entries) {
        check(dosOf.count(e.name) == 1, "an entry without a DOS name");
        const auto p = qx::dos::plainName(e.name);
        if (fresh && p && plainCount[*p] == 1) check(dosOf[e.name] == *p, "a host name's own 8.3 form kept");
    }
}

void make(const qx::fuzz::ScratchDir& scratch, const std::vector<HostEntry>& entries, std::size_t index) {
    const HostEntry& e = entries[index];
    const std::string path = scratch.path("c/D/" + e.name);
    const std::string content = std::to_string(index) + "\r\n";
    if (e.directory) {
        check(::mkdir(path.c_str(), 0755) == 0, "making a directory");
        scratch.write("c/D/" + e.name + "/OWNER", content);
    } else {
        scratch.write("c/D/" + e.name, content);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static qx::fuzz::World world;
    if (size < 1 || size > 8192) return 0;
    const std::uint8_t plan = data[0];
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t lf = std::min(rest.find('\n'), rest.size());
    std::vector<HostEntry> entries = hostEntries(rest.substr(0, lf), plan);
    const std::string path(rest.substr(std::min(lf + 1, rest.size())));

    const qx::fuzz::ScratchDir& scratch = world.scratch;
    scratch.clear();
    std::filesystem::create_directories(scratch.path("c/D"));
    scratch.write("OUTSIDE", std::string(kOutside) + "\r\n");
    for (std::size_t i = 0; i < entries.size(); ++i) make(scratch, entries, i);

    qx::DosConfig config = world.config();
    config.drives = qx::dos::DriveMap::parse("C=" + scratch.path("c"));
    config.home = config.startDirectory = scratch.path("c");
    qx::DosScope dos(world.machine, config);

    const auto first = dosNames();
    checkNames(first, entries, entries, true);

    // Some entries go; the others keep their names.
    std::vector<HostEntry> kept;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if ((plan >> 4 >> (i % 4)) & 1) std::filesystem::remove_all(scratch.path("c/D/" + entries[i].name));
        else kept.push_back(entries[i]);
    }
    const auto second = dosNames();
    checkNames(second, entries, kept, false);
    for (const auto& [name, owner] : second) {
        const auto was = first.find(name);
        check(was != first.end() && was->second == owner, "a name kept while its entry exists");
    }

    // The arbitrary path: whatever it opens or finds lies on the drive.
    for (const std::string& p : {path, "C:\\D\\" + path, "C:" + path}) {
        const int h = qx::FOPEN(p, 0);
        if (h >= 0) {
            check(qx::FREADLINE(h) != kOutside, "a file outside the drive opened");
            qx::FCLOSE(h);
        }
        qx::ISFILE(p);
        qx::FINDFIRST(p, kEverything);
        if (qx::CHDIR(p)) check(qx::CURDIR().find("..") == std::string::npos, "a current directory with ..");
        qx::CHDIR("C:\\");
    }
    return 0;
}
