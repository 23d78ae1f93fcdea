#include "filemgr/pickers.h"

#include <cstdint>
#include <vector>

#include "console/console.h"
#include "console/state_kept.h"
#include "console/registers.h"
#include "dosfs/drives.h"
#include "dosfs/files.h"
#include "dosfs/strings.h"
#include "filemgr/filemgr_internal.h"
#include "ui/pick_list.h"

namespace qx {

namespace {

constexpr int kDirectoryAttribute = 16;
constexpr int kReadOnlyAttribute = 1;

std::string padded(std::string s, std::size_t width) {
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

std::string rightAligned(const std::string& s, std::size_t width) {
    return s.size() < width ? std::string(width - s.size(), ' ') + s : s;
}

// Rows from the search, at most `count` of them (what the count saw) and none after the first
// empty find: a directory changed between counting and filling gives no empty or stale rows.
template <typename Row>
std::vector<std::string> searchRows(const std::string& mask, int attribute, int count, Row row) {
    std::vector<std::string> rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (std::string name = FINDFIRST(mask, attribute); !name.empty() && static_cast<int>(rows.size()) < count;
         name = FINDNEXT())
        rows.push_back(row(name));
    return rows;
}

// The size of the file the search found. The search record holds at most 2,147,483,647; a
// file that large is asked for its real length.
std::uint64_t fullSize(const std::string& path) {
    const auto size = static_cast<std::uint32_t>(FINDSIZE());
    if (size < 0x7FFFFFFFu) return size;
    const int handle = FOPEN(path, 0);
    if (handle < 0) return size;
    const std::int64_t length = FLEN64(handle);
    FCLOSE(handle);
    return length < 0 ? size : static_cast<std::uint64_t>(length);
}

// The pick list under a title of the count and a word; the title in force comes back after.
int pick(int& top, int& left, int& bottom, int& right, const std::vector<std::string>& rows, const char* word,
         std::optional<int> colour) {
    const TitleKept title{std::to_string(rows.size()) + word};
    return MAXCHOICE(top, left, bottom, right, rows, colour);
}

} // namespace

std::string fileSizeText(std::uint64_t bytes) {
    if (bytes <= 99'999'999) return rightAligned(std::to_string(bytes), 8);
    return rightAligned(std::to_string(bytes / 1024) + "K", 8);
}

std::string MAXPOPDIR(int& top, int& left, int& bottom, int& right, std::optional<std::string> directory,
                      std::optional<int>) {
    std::string dir = directory.value_or("");
    if (ALLTRIM(dir).empty()) dir = CURDIR();
    if (!dir.empty() && dir.back() == ':') dir = CURDIR(dir);
    std::string prefix = filemgr::upperCase(dir);
    const std::string trimmed = ALLTRIM(dir);
    const std::string mask = trimmed + (!trimmed.empty() && trimmed.back() == '\\' ? "*.*" : "\\*.*");

    const int count = FILECOUNT(mask, kDirectoryAttribute);
    if (count < 1) {
        M_DATA(kResult, kResultNoSubdirs);
        return "";
    }
    const std::vector<std::string> rows =
        searchRows(mask, kDirectoryAttribute, count, [](const std::string& name) { return padded(name, 14) + FINDDATE(); });
    const int chosen = pick(top, left, bottom, right, rows, " Entries", std::nullopt);
    if (prefix.empty() || prefix.back() != '\\') prefix += '\\';
    if (chosen < 1) return "";
    const std::string& row = rows[static_cast<std::size_t>(chosen - 1)];
    return prefix + ALLTRIM(row.substr(0, row.size() - 8));
}

std::string MAXPOPFILE(int& top, int& left, int& bottom, int& right, std::optional<std::string> mask,
                       std::optional<int> colour, int attribute) {
    std::string m = ALLTRIM(mask.value_or(""));
    if (m.empty()) m = "*.*";
    const int count = FILECOUNT(m, attribute);
    if (count < 1) {
        M_DATA(kResult, kResultNoMatch);
        return "";
    }
    std::string part;
    if (const auto slash = m.rfind('\\'); slash != std::string::npos) part = m.substr(0, slash + 1);
    else if (const auto colon = m.find(':'); colon != std::string::npos) part = m.substr(0, colon + 1);
    const std::vector<std::string> rows = searchRows(m, attribute, count, [&part](const std::string& name) {
        const char* kind = (FINDATTR() & kReadOnlyAttribute) != 0 ? " ReadOnly" : " Archive";
        return padded(name, 13) + fileSizeText(fullSize(part + name)) + " " + FINDDATE() + " " + FINDTIME() + kind;
    });
    const int chosen = pick(top, left, bottom, right, rows, " Files", colour);
    if (chosen < 1) return "";
    return part + ALLTRIM(rows[static_cast<std::size_t>(chosen - 1)].substr(0, 13));
}

} // namespace qx
