// 8.3 names, aliases and wildcard matching.
#include "platform/dos/dos_names.h"


#include "platform/host/cp437.h"

namespace qx::dos {

namespace {

bool isNameChar(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    switch (c) {
    case '!': case '#': case '$': case '%': case '&': case '\'': case '(': case ')':
    case '-': case '@': case '^': case '_': case '`': case '{': case '}': case '~':
        return true;
    default:
        return false;
    }
}

char upperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Name characters for an alias: allowed ones upper-cased, blanks and dots left out, anything
// else (including each character that is not ASCII) as "_".
std::string aliasChars(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == ' ' || c == '.') continue;
        if (c < 0x80) {
            out.push_back(isNameChar(c) ? upperChar(static_cast<char>(c)) : '_');
            continue;
        }
        out.push_back('_');
        while (i + 1 < s.size() && (static_cast<unsigned char>(s[i + 1]) & 0xC0) == 0x80) ++i; // one per character
    }
    return out;
}

std::uint32_t fnv1a(std::string_view s, std::uint32_t salt) {
    std::uint32_t h = 2166136261u ^ salt;
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

std::string withExt(std::string base, const std::string& ext) {
    if (!ext.empty()) base += "." + ext;
    return base;
}

} // namespace

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = upperChar(c);
    return out;
}

bool hasWildcards(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

bool isCreatableName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) return false;
        switch (c) {
        case '"': case '*': case '?': case '<': case '>': case '|': case '/': case '\\': case ':':
            return false;
        default:
            break;
        }
    }
    return true;
}

std::optional<std::string> plainName(std::string_view host) {
    if (host.empty() || host.front() == '.') return std::nullopt;
    const auto dot = host.find('.');
    const std::string_view base = host.substr(0, dot);
    const std::string_view ext = dot == std::string_view::npos ? std::string_view{} : host.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3) return std::nullopt;
    if (dot != std::string_view::npos && ext.empty()) return std::nullopt; // "NAME." reads back as "NAME"
    for (char c : base)
        if (!isNameChar(static_cast<unsigned char>(c))) return std::nullopt;
    for (char c : ext)
        if (!isNameChar(static_cast<unsigned char>(c))) return std::nullopt;
    return upper(host);
}

std::string makeAlias(std::string_view host, const TakenTest& taken, FullAliasFamilies* full) {
    std::string_view rest = host;
    while (!rest.empty() && (rest.front() == '.' || rest.front() == ' ')) rest.remove_prefix(1);
    const auto dot = rest.rfind('.');
    std::string base = aliasChars(dot == std::string_view::npos ? rest : rest.substr(0, dot));
    std::string ext = dot == std::string_view::npos ? std::string() : aliasChars(rest.substr(dot + 1));
    if (base.empty()) base = "_";
    if (ext.size() > 3) ext.resize(3);
    const std::string_view b(base);
    auto isFree = [&taken](const std::string& candidate) { return !(taken && taken(candidate)); };
    // BASE (as much as fits) ~ number . EXT
    std::string candidate;
    auto build = [&](std::string_view stem, std::string_view tail) {
        candidate.assign(stem);
        candidate += '~';
        candidate += tail;
        if (!ext.empty()) {
            candidate += '.';
            candidate += ext;
        }
        return isFree(candidate);
    };

    const std::string family = withExt(base.substr(0, 6), ext);
    if (!full || !full->count(family)) {
        for (char n = '1'; n <= '4'; ++n)
            if (build(b.substr(0, 6), std::string_view(&n, 1))) return candidate;
        if (full) full->insert(family);
    }
    // Many similar names: two characters, four hex digits of a hash of the whole name, ~1-~9.
    const char digits[] = "0123456789ABCDEF";
    for (std::uint32_t salt = 0; salt < 64; ++salt) {
        const std::uint32_t h = fnv1a(host, salt);
        std::string stem(b.substr(0, 2));
        for (int shift = 12; shift >= 0; shift -= 4) stem += digits[(h >> shift) & 15];
        for (char n = '1'; n <= '9'; ++n)
            if (build(stem, std::string_view(&n, 1))) return candidate;
    }
    // Counting on with the base shortened to make room for the digits.
    for (long n = 5;; ++n) {
        const std::string number = std::to_string(n);
        const std::size_t keep = number.size() >= 7 ? 0 : 7 - number.size();
        if (build(b.substr(0, keep), number)) return candidate;
    }
}

FcbName toFcb(std::string_view name) {
    FcbName f;
    f.fill(' ');
    if (name == "." || name == "..") {
        for (std::size_t i = 0; i < name.size(); ++i) f[i] = '.';
        return f;
    }
    const auto dot = name.find('.');
    auto fill = [&f](std::string_view part, std::size_t at, std::size_t width) {
        for (std::size_t i = 0; i < width && i < part.size(); ++i) {
            if (part[i] == '*') {
                for (std::size_t k = i; k < width; ++k) f[at + k] = '?';
                return;
            }
            f[at + i] = upperChar(part[i]);
        }
    };
    fill(name.substr(0, dot), 0, 8);
    if (dot != std::string_view::npos) fill(name.substr(dot + 1), 8, 3);
    return f;
}

bool fcbMatches(const FcbName& pattern, const FcbName& name) {
    for (std::size_t i = 0; i < pattern.size(); ++i)
        if (pattern[i] != '?' && pattern[i] != name[i]) return false;
    return true;
}

std::string hostFromCp437(std::string_view dosName) {
    std::string out;
    for (char c : dosName) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) out.push_back(c);
        else out += host::cp437Utf8(b);
    }
    return out;
}

} // namespace qx::dos
