#include "tools/help_source.h"

#include <cctype>
#include <set>

#include "platform/host/cp437.h"

namespace qx::tools {

namespace {

const char kSoftBreak[] = "\x8D\n";

// Decodes one UTF-8 sequence at `i`; false for a malformed one.
bool nextCodePoint(std::string_view s, std::size_t& i, char32_t& out) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) return false;
    out = extra == 0 ? b : static_cast<char32_t>(b & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((c & 0xC0) != 0x80) return false;
        out = out << 6 | (c & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return true;
}

// The line in the PC character set; nothing when a character has no PC glyph or is a control.
std::optional<std::string> toCp437(std::string_view line) {
    std::string out;
    for (std::size_t i = 0; i < line.size();) {
        char32_t u = 0;
        if (!nextCodePoint(line, i, u)) return std::nullopt;
        if (u < 0x20 || u == 0x7F) return std::nullopt;
        const unsigned char c = host::unicodeToCp437(u);
        if (c == '?' && u != U'?') return std::nullopt;
        out.push_back(static_cast<char>(c));
    }
    return out;
}

int rowsOf(const std::string& text) {
    int rows = 1;
    for (char c : text) rows += c == '\n';
    return rows;
}

} // namespace

std::string softWrap(std::string_view line, int width) {
    const auto w = static_cast<std::size_t>(width);
    std::string out;
    while (line.size() > w) {
        std::size_t cut = line.rfind(' ', w - 1);
        cut = cut == std::string_view::npos || cut == 0 ? w : cut + 1;
        out.append(line.substr(0, cut));
        out.append(kSoftBreak);
        line.remove_prefix(cut);
    }
    out.append(line);
    return out;
}

std::optional<std::vector<table::MemoRecord>> parseHelpSource(std::string_view source, std::string* error) {
    std::vector<table::MemoRecord> records;
    std::set<long> numbers;
    std::vector<std::string> lines; // of the record being read
    int lineNo = 0, recordLine = 0;
    const auto fail = [&](int at, const std::string& why) -> std::optional<std::vector<table::MemoRecord>> {
        if (error) *error = "line " + std::to_string(at) + ": " + why;
        return std::nullopt;
    };
    const auto finish = [&]() -> bool {
        while (!lines.empty() && lines.back().find_first_not_of(' ') == std::string::npos) lines.pop_back();
        std::string text;
        for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + softWrap(lines[i], kHelpColumns);
        lines.clear();
        records.back().text = text;
        return rowsOf(text) <= kHelpRows;
    };
    while (!source.empty()) {
        const std::size_t nl = source.find('\n');
        std::string_view line = source.substr(0, nl);
        source.remove_prefix(nl == std::string_view::npos ? source.size() : nl + 1);
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.rfind("@@", 0) == 0) {
            if (!records.empty() && !finish()) return fail(recordLine, "the text is longer than the help panel");
            std::size_t i = 2;
            while (i < line.size() && line[i] == ' ') ++i;
            const std::size_t digits = i;
            long n = 0;
            while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])) && i - digits < 9)
                n = n * 10 + (line[i++] - '0');
            if (i == digits || (i < line.size() && line[i] != ' ')) return fail(lineNo, "a record starts with @@ and its number");
            if (!numbers.insert(n).second) return fail(lineNo, "number " + std::to_string(n) + " is there twice");
            records.push_back({n, {}});
            recordLine = lineNo;
            continue;
        }
        if (records.empty()) {
            if (line.empty() || line[0] == '#') continue;
            return fail(lineNo, "text before the first record");
        }
        const auto text = toCp437(line);
        if (!text) return fail(lineNo, "a character the PC cannot show");
        lines.push_back(*text);
    }
    if (records.empty()) return fail(lineNo, "no records");
    if (!finish()) return fail(recordLine, "the text is longer than the help panel");
    return records;
}

} // namespace qx::tools
