#include "filemgr/pickers.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>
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
int pick(int& top, int& left, int& bottom, int& right, const PickRows& rows, const char* word,
         std::optional<int> colour) {
    const TitleKept title{std::to_string(rows.count()) + word};
    return MAXCHOICE(top, left, bottom, right, rows, colour);
}

// The file list's rows, each made when the list first shows it: the name as the search gave
// it, then the file's size, date, time and kind from a search for that name alone, so that a
// directory of many files is listed without a look at each. The rows made are kept a while.
class FileRows final : public PickRows {
public:
    FileRows(std::vector<std::string> names, std::string part, int attribute)
        : names_(std::move(names)), part_(std::move(part)), attribute_(attribute) {}
    int count() const override { return static_cast<int>(names_.size()); }
    std::string_view row(int index) const override {
        if (index < 0 || index >= count()) return {};
        if (const auto it = made_.find(index); it != made_.end()) return it->second;
        if (made_.size() >= kKept) made_.clear();
        return made_[index] = make(names_[static_cast<std::size_t>(index)]);
    }
    // Only the kind of file (Archive or ReadOnly) can change a row's length: every row is made.
    int longest() const override {
        int longest = 0;
        for (int i = 0; i < count(); ++i) longest = std::max(longest, static_cast<int>(make(names_[static_cast<std::size_t>(i)]).size()));
        return longest;
    }
    std::string_view start(int index) const override {
        return index >= 0 && index < count() ? std::string_view(names_[static_cast<std::size_t>(index)]) : std::string_view();
    }
    const std::string& name(int index) const { return names_[static_cast<std::size_t>(index)]; }

private:
    static constexpr std::size_t kKept = 512;
    std::string make(const std::string& name) const {
        // A file gone since the list was made keeps its name and nothing more.
        if (FINDFIRST(part_ + name, attribute_) != name) return padded(name, 13);
        const char* kind = (FINDATTR() & kReadOnlyAttribute) != 0 ? " ReadOnly" : " Archive";
        return padded(name, 13) + fileSizeText(fullSize(part_ + name)) + " " + FINDDATE() + " " + FINDTIME() + kind;
    }
    std::vector<std::string> names_;
    std::string part_;
    int attribute_;
    mutable std::unordered_map<int, std::string> made_;
};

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
    const int chosen = pick(top, left, bottom, right, TextRows(rows), " Entries", std::nullopt);
    if (prefix.empty() || prefix.back() != '\\') prefix += '\\';
    if (chosen < 1) return "";
    const std::string& row = rows[static_cast<std::size_t>(chosen - 1)];
    return prefix + ALLTRIM(row.substr(0, row.size() - 8));
}

std::string MAXPOPFILE(int& top, int& left, int& bottom, int& right, std::optional<std::string> mask,
                       std::optional<int> colour, int attribute) {
    std::string m = ALLTRIM(mask.value_or(""));
    if (m.empty()) m = "*.*";
    std::optional<std::vector<std::string>> names = FINDNAMES(m, attribute);
    if (!names || names->empty()) {
        M_DATA(kResult, kResultNoMatch);
        return "";
    }
    std::string part;
    if (const auto slash = m.rfind('\\'); slash != std::string::npos) part = m.substr(0, slash + 1);
    else if (const auto colon = m.find(':'); colon != std::string::npos) part = m.substr(0, colon + 1);
    std::string chosenName;
    {
        const FileRows rows(std::move(*names), part, attribute);
        const int chosen = pick(top, left, bottom, right, rows, " Files", colour);
        if (chosen >= 1) chosenName = part + rows.name(chosen - 1);
    }
    // The list is left: what was read for it goes, the names given stay.
    RELEASEDIRS();
    return chosenName;
}

} // namespace qx
