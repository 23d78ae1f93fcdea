// 8.3 names, aliases and wildcard matching.
#include "platform/dos/dos_names.h"

#include <algorithm>



namespace qx::dos {

namespace {

constexpr bool nameCharSlow(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    switch (c) {
    case '!': case '#': case '$': case '%': case '&': case '\'': case '(': case ')':
    case '-': case '@': case '^': case '_': case '`': case '{': case '}': case '~':
        return true;
    default:
        return false;
    }
}

constexpr char upperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// For each ASCII byte, what an alias holds for it: the character upper-cased when DOS allows
// it in names, nothing (0) for blanks and dots, "_" for anything else.
constexpr std::array<char, 128> kAliasChar = [] {
    std::array<char, 128> t{};
    for (unsigned c = 0; c < 128; ++c)
        t[c] = (c == ' ' || c == '.') ? 0 : nameCharSlow(static_cast<unsigned char>(c)) ? upperChar(static_cast<char>(c)) : '_';
    return t;
}();

constexpr std::array<bool, 256> kNameChar = [] {
    std::array<bool, 256> t{};
    for (unsigned c = 0; c < 256; ++c) t[c] = nameCharSlow(static_cast<unsigned char>(c));
    return t;
}();

bool isNameChar(unsigned char c) { return kNameChar[c]; }

// Name characters for an alias, as many as `out` holds: allowed ones upper-cased, blanks and
// dots left out, anything else (including each character that is not ASCII) as "_".
template <std::size_t N>
std::uint8_t aliasChars(std::string_view s, std::array<char, N>& out) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size() && n < N; ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if (const char a = kAliasChar[c]) out[n++] = a;
            continue;
        }
        out[n++] = '_';
        while (i + 1 < s.size() && (static_cast<unsigned char>(s[i + 1]) & 0xC0) == 0x80) ++i; // one per character
    }
    return static_cast<std::uint8_t>(n);
}

std::uint32_t fnv1a(std::string_view s, std::uint32_t salt) {
    std::uint32_t h = 2166136261u ^ salt;
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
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

AliasParts aliasParts(std::string_view host) {
    std::string_view rest = host;
    while (!rest.empty() && (rest.front() == '.' || rest.front() == ' ')) rest.remove_prefix(1);
    const auto dot = rest.rfind('.');
    AliasParts p;
    p.baseSize = aliasChars(dot == std::string_view::npos ? rest : rest.substr(0, dot), p.base);
    if (dot != std::string_view::npos) p.extSize = aliasChars(rest.substr(dot + 1), p.ext);
    if (p.baseSize == 0) p.base[p.baseSize++] = '_';
    p.hash = fnv1a(host, 0);
    return p;
}

namespace {

// BASE (as much as fits) ~ number . EXT, in the 11-character form; the extension is filled in
// once, the base part for each candidate.
FcbName withExtension(const AliasParts& parts) {
    FcbName f;
    f.fill(' ');
    for (std::size_t i = 0; i < parts.extSize; ++i) f[8 + i] = parts.ext[i];
    return f;
}

void setBase(FcbName& f, std::string_view stem, std::string_view tail) {
    std::size_t n = 0;
    for (char c : stem) f[n++] = c;
    f[n++] = '~';
    for (std::size_t i = 0; i < tail.size() && n < 8; ++i) f[n++] = tail[i]; // never past the base
    while (n < 8) f[n++] = ' ';
}

// Two characters and four hex digits of a hash of the whole name.
std::string_view hashedStem(const AliasParts& parts, std::uint32_t h, char (&stem)[6]) {
    const char digits[] = "0123456789ABCDEF";
    std::size_t size = std::min<std::size_t>(parts.baseSize, 2);
    for (std::size_t i = 0; i < size; ++i) stem[i] = parts.base[i];
    for (int shift = 12; shift >= 0; shift -= 4) stem[size++] = digits[(h >> shift) & 15];
    return {stem, size};
}

} // namespace

FcbName makeAlias(std::string_view host, const AliasParts& parts, const ClaimAlias& claim, FullAliasFamilies* full) {
    const std::string_view b = parts.baseView();
    FcbName candidate = withExtension(parts);
    auto build = [&](std::string_view stem, std::string_view tail) {
        setBase(candidate, stem, tail);
        return claim(candidate);
    };

    if (!full || !full->isFull(parts)) {
        for (char n = '1'; n <= '4'; ++n)
            if (build(b, std::string_view(&n, 1))) return candidate;
        if (full) full->add(parts);
    }
    // Many similar names: two characters, four hex digits of a hash of the whole name, ~1-~9.
    for (std::uint32_t salt = 0; salt < 64; ++salt) {
        char buf[6];
        const std::string_view stem = hashedStem(parts, salt == 0 ? parts.hash : fnv1a(host, salt), buf);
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

namespace {
// The forms of aliasCode's numbers: the top bit tells a hashed form (the salt of its hash and
// its digit below) from a counted one (its number).
constexpr std::uint32_t kHashedCode = 0x80000000u;
} // namespace

FcbName aliasOfCode(std::string_view host, const AliasParts& parts, std::uint32_t code) {
    FcbName f = withExtension(parts);
    if (code & kHashedCode) {
        const std::uint32_t salt = (code >> 4) & 0x3F;
        const char digit = static_cast<char>('0' + (code & 0xF));
        char buf[6];
        setBase(f, hashedStem(parts, salt == 0 ? parts.hash : fnv1a(host, salt), buf), std::string_view(&digit, 1));
        return f;
    }
    const std::string number = std::to_string(code);
    const std::size_t keep = number.size() >= 7 ? 0 : 7 - number.size();
    setBase(f, parts.baseView().substr(0, keep), number);
    return f;
}

std::optional<std::uint32_t> aliasCode(std::string_view host, const AliasParts& parts, const FcbName& alias) {
    const std::string_view base(alias.data(), 8);
    const std::size_t tilde = base.find('~');
    if (tilde == std::string_view::npos) return std::nullopt;
    std::string_view tail = base.substr(tilde + 1);
    tail = tail.substr(0, tail.find(' '));
    if (tail.empty() || tail.size() > 7 || tail[0] == '0') return std::nullopt;
    std::uint32_t number = 0;
    for (const char c : tail) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + static_cast<std::uint32_t>(c - '0');
    }
    std::optional<std::uint32_t> code;
    if (aliasOfCode(host, parts, number) == alias) code = number;
    // A hashed form: its salt found by trying them, the name's own hash first.
    const bool hashedSize = tilde == std::min<std::size_t>(parts.baseSize, 2) + 4;
    for (std::uint32_t salt = 0; !code && hashedSize && number <= 9 && salt < 64; ++salt) {
        const std::uint32_t c = kHashedCode | salt << 4 | number;
        if (aliasOfCode(host, parts, c) == alias) code = c;
    }
    return code;
}

std::string makeAlias(std::string_view host, const TakenTest& taken, FullAliasFamilies* full) {
    const ClaimAlias isFree = [&taken](const FcbName& candidate) { return !(taken && taken(fromFcb(candidate))); };
    return fromFcb(makeAlias(host, aliasParts(host), isFree, full));
}

bool FullAliasFamilies::isFull(const AliasParts& parts) const {
    if (hasLast_ && sameFamily(parts, last_)) return lastFull_;
    last_ = parts;
    hasLast_ = true;
    lastFull_ = families_.count(family(parts)) != 0;
    return lastFull_;
}

void FullAliasFamilies::add(const AliasParts& parts) {
    if (hasLast_ && sameFamily(parts, last_)) lastFull_ = true;
    families_.insert(family(parts));
}

std::size_t FullAliasFamilies::count(std::string_view family) const { return families_.count(std::string(family)); }

bool FullAliasFamilies::sameFamily(const AliasParts& a, const AliasParts& b) {
    if (a.baseSize != b.baseSize || a.extSize != b.extSize) return false;
    for (std::size_t i = 0; i < a.baseSize; ++i)
        if (a.base[i] != b.base[i]) return false;
    for (std::size_t i = 0; i < a.extSize; ++i)
        if (a.ext[i] != b.ext[i]) return false;
    return true;
}

std::string FullAliasFamilies::family(const AliasParts& parts) {
    std::string f(parts.baseView());
    if (parts.extSize > 0) {
        f += '.';
        f += parts.extView();
    }
    return f;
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

std::string fromFcb(const FcbName& fcb) {
    std::size_t base = 8, ext = 3;
    while (base > 0 && fcb[base - 1] == ' ') --base;
    while (ext > 0 && fcb[8 + ext - 1] == ' ') --ext;
    std::string out(fcb.data(), base);
    if (ext > 0) {
        out += '.';
        out.append(fcb.data() + 8, ext);
    }
    return out;
}

std::optional<FcbName> exactFcb(std::string_view dosName) {
    if (dosName.empty() || dosName.size() > 12) return std::nullopt;
    const FcbName f = toFcb(dosName);
    if (fromFcb(f) != dosName) return std::nullopt;
    return f;
}

} // namespace qx::dos
