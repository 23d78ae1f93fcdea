/*
 * Reads an NTX index, a B-tree of 1024-byte pages, one page at a time. Both the search for one key
 * and the walk over all entries get their nodes through the same page loader, which checks the
 * count and every item offset, so the accessors of a loaded page do no checks themselves. Keys are
 * compared as raw characters of a fixed width. The index keeps a pointer to its source, so the
 * source must outlive it.
 */
#include "platform/table/ntx_index.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>

#include "platform/table/little_endian.h"

namespace qx::table {

namespace {

constexpr std::size_t kExpressionAt = 22;
constexpr std::size_t kExpressionMax = 256;
constexpr int kMaxDepth = 32; // far deeper than any tree a DOS file can hold; stops loops

// Drops every blank, inner ones too: "str( help_num, 4 )" becomes "STR(HELP_NUM,4)".
std::string upperTrimmed(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != ' ') out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    return out;
}

bool isFieldName(std::string_view s) {
    if (s.empty() || s.size() > 10 || !std::isalpha(static_cast<unsigned char>(s[0]))) return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

} // namespace

// An item is the child offset in bytes 0 to 3, the record number in 4 to 7 and the key from 8 on.
// Record and key may be asked for only when i < count, because the last item is checked for its
// child alone. The key is a view into this page's bytes and must not outlive the page.
struct NtxIndex::Page {
    std::array<std::uint8_t, kNtxPage> bytes{};
    std::uint16_t count = 0;
    std::vector<std::uint16_t> items; // count + 1 offsets, each checked against the page

    std::uint32_t child(std::size_t i) const { return le32(&bytes[items[i]]); }
    std::uint32_t record(std::size_t i) const { return le32(&bytes[items[i] + 4u]); }
    std::string_view key(std::size_t i, std::uint16_t size) const {
        return {reinterpret_cast<const char*>(&bytes[items[i] + 8u]), size};
    }
};

std::string keyFieldOf(std::string_view expression) {
    std::string e = upperTrimmed(expression);
    if (e.rfind("STR(", 0) == 0 && e.back() == ')') {
        // Five characters go, "STR(" and ")": "STR(MENUHLP->HELP_NUM,4,0)" leaves
        // "MENUHLP->HELP_NUM,4,0". The cut at the comma and then at the arrow leaves "HELP_NUM".
        e = e.substr(4, e.size() - 5);
        e = e.substr(0, e.find(','));
    }
    if (const std::size_t arrow = e.find("->"); arrow != std::string::npos) {
        if (!isFieldName(e.substr(0, arrow))) return {};
        e = e.substr(arrow + 2);
    }
    return isFieldName(e) ? e : std::string{};
}

std::optional<NtxIndex> NtxIndex::open(const ByteSource& source) {
    std::array<std::uint8_t, kNtxPage> h{};
    if (!source.read(0, h)) return std::nullopt;
    NtxIndex x(source);
    if ((le16(&h[0]) & 0xFF) != kNtxSignature) return std::nullopt;
    x.root_ = le32(&h[4]);
    x.itemSize_ = le16(&h[12]);
    x.keySize_ = le16(&h[14]);
    x.keyDecimals_ = le16(&h[16]);
    x.maxItems_ = le16(&h[18]);
    // The 8 is the child offset and the record number before the key. With a key of 4 bytes an
    // item has 12 and its table entry 2, so 72 keys just fit the test below: 2 + 73 * 14 = 1024.
    if (x.keySize_ == 0 || x.keySize_ > kNtxMaxKeySize || x.itemSize_ != x.keySize_ + 8) return std::nullopt;
    // The offset table and the items of a full page must fit in it.
    if (x.maxItems_ < 2 || 2u + (x.maxItems_ + 1u) * (2u + x.itemSize_) > kNtxPage) return std::nullopt;
    const auto* expr = &h[kExpressionAt];
    const auto* nul = std::find(expr, expr + kExpressionMax, std::uint8_t{0});
    if (nul == expr || nul == expr + kExpressionMax) return std::nullopt;
    x.expression_.assign(reinterpret_cast<const char*>(expr), static_cast<std::size_t>(nul - expr));
    // Loaded only to check it, so that an index with an unreadable root fails here and not at the
    // first search.
    if (!x.page(x.root_)) return std::nullopt;
    return x;
}

std::optional<NtxIndex::Page> NtxIndex::page(std::uint32_t offset) const {
    // Page 0 is the header, never a node, and nodes start at multiples of the page size.
    if (offset == 0 || offset % kNtxPage != 0) return std::nullopt;
    Page p;
    if (!source_->read(offset, p.bytes)) return std::nullopt;
    p.count = le16(&p.bytes[0]);
    if (p.count > maxItems_) return std::nullopt;
    // The count and the count + 1 offsets come first, and no item may overlap them: with 3 keys
    // the table ends at 2 + 2 * 4 = 10, the lowest offset an item may have.
    const std::size_t table = 2u + 2u * (p.count + 1u);
    p.items.resize(p.count + 1u);
    for (std::size_t i = 0; i <= p.count; ++i) {
        const std::uint16_t at = le16(&p.bytes[2 + 2 * i]);
        // A key item needs its child, record and key; the last item only its child.
        const std::size_t need = i < p.count ? itemSize_ : 4u;
        if (at < table || at + need > kNtxPage) return std::nullopt;
        p.items[i] = at;
    }
    return p;
}

// Stops at the first key not below the wanted one and searches the child to its left before
// looking at that key, so the entry found is the first in index order. Damage below ends the
// search with -1 and is not passed over. The depth limit ends a search through pages that point
// back to each other.
int NtxIndex::findIn(std::uint32_t offset, std::string_view key, int depth, std::uint32_t& record) const {
    if (depth > kMaxDepth) return -1;
    const auto p = page(offset);
    if (!p) return -1;
    std::size_t i = 0;
    while (i < p->count && p->key(i, keySize_) < key) ++i;
    // Equal keys may also sit in the subtree to the left of the first equal one.
    if (const std::uint32_t child = p->child(i); child != 0) {
        const int below = findIn(child, key, depth + 1, record);
        if (below != 0) return below;
    }
    // When all keys are smaller, i equals count and that item has no key, so the bound must be
    // tested first.
    if (i < p->count && p->key(i, keySize_) == key) {
        record = p->record(i);
        return 1;
    }
    return 0;
}

std::optional<std::uint32_t> NtxIndex::find(std::string_view key) const {
    // Keys fill the whole width, so one of another length can't match.
    if (key.size() != keySize_) return std::nullopt;
    std::uint32_t record = 0;
    if (findIn(root_, key, 0, record) != 1) return std::nullopt;
    return record;
}

bool NtxIndex::collect(std::uint32_t offset, int depth, std::vector<NtxEntry>& out) const {
    // Each page is visited once: a page reached twice is a loop or a shared subtree.
    std::set<std::uint32_t> seen;
    struct Walker {
        const NtxIndex& x;
        std::set<std::uint32_t>& seen;
        std::vector<NtxEntry>& out;
        // The child of item i holds the keys before key i, so it is walked before that entry is
        // added. A node with keys 10 and 20 and children A, B and C gives A, 10, B, 20, C; the
        // last round has only a child.
        bool walk(std::uint32_t at, int d) {
            if (d > kMaxDepth || !seen.insert(at).second) return false;
            const auto p = x.page(at);
            if (!p) return false;
            for (std::size_t i = 0; i <= p->count; ++i) {
                if (const std::uint32_t c = p->child(i); c != 0 && !walk(c, d + 1)) return false;
                if (i < p->count) out.push_back({std::string(p->key(i, x.keySize_)), p->record(i)});
            }
            return true;
        }
    };
    return Walker{*this, seen, out}.walk(offset, depth);
}

std::optional<std::vector<NtxEntry>> NtxIndex::entries() const {
    std::vector<NtxEntry> out;
    // A failed walk may have added entries already, so the partial list is dropped.
    if (!collect(root_, 0, out)) return std::nullopt;
    return out;
}

} // namespace qx::table
