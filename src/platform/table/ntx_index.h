#pragma once
// An NTX index: 1024-byte pages, page 0 the header (key size, key expression, root page), the
// others nodes of a B-tree. A node holds a count, a table of item offsets, and items of a
// child page offset (0 in a leaf), a record number and the key; the item after the last key
// holds only the child with the keys above them all.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table/byte_source.h"

namespace qx::table {

inline constexpr std::uint32_t kNtxPage = 1024;
inline constexpr std::uint16_t kNtxSignature = 0x0006;
inline constexpr std::uint16_t kNtxMaxKeySize = 256;

struct NtxEntry {
    std::string key;
    std::uint32_t record = 0;
};

class NtxIndex {
public:
    // Reads and checks the header; nothing when it is not a sound NTX header.
    static std::optional<NtxIndex> open(const ByteSource& source);

    const std::string& keyExpression() const { return expression_; }
    std::uint16_t keySize() const { return keySize_; }
    std::uint16_t keyDecimals() const { return keyDecimals_; }
    // The record number of the first entry whose key is `key`; nothing when there is none or
    // the way to it passes a damaged page.
    std::optional<std::uint32_t> find(std::string_view key) const;
    // Every entry in index order; nothing when any page is damaged.
    std::optional<std::vector<NtxEntry>> entries() const;

private:
    struct Page; // one node, read and checked
    explicit NtxIndex(const ByteSource& source) : source_(&source) {}
    std::optional<Page> page(std::uint32_t offset) const;
    // 1: found (record set), 0: not in this subtree, -1: damaged.
    int findIn(std::uint32_t offset, std::string_view key, int depth, std::uint32_t& record) const;
    bool collect(std::uint32_t offset, int depth, std::vector<NtxEntry>& out) const;

    const ByteSource* source_;
    std::uint32_t root_ = 0;
    std::uint16_t itemSize_ = 0, keySize_ = 0, keyDecimals_ = 0, maxItems_ = 0;
    std::string expression_;
};

// The field a key expression keys on: the expression itself when it is a field name, also
// with an alias ("MENUHLP->HELP_NUM") or inside STR(...); empty for anything else.
std::string keyFieldOf(std::string_view expression);

} // namespace qx::table
