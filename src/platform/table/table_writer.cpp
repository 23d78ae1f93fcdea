#include "platform/table/table_writer.h"

#include <algorithm>

#include "platform/table/dbt_memo.h"
#include "platform/table/little_endian.h"
#include "platform/table/ntx_index.h"
#include "platform/table/numeric_key.h"

namespace qx::table {

namespace {

constexpr std::uint8_t kDbaseWithMemo = 0x83;
constexpr std::uint8_t kCodePage437 = 0x01; // the language driver byte of DOS USA

bool validName(const std::string& name) { return !name.empty() && name.size() <= 10 && name.find('\0') == std::string::npos; }

void putDescriptor(std::vector<std::uint8_t>& h, std::size_t at, const std::string& name, char type, int length) {
    std::copy(name.begin(), name.end(), h.begin() + static_cast<std::ptrdiff_t>(at));
    h[at + 11] = static_cast<std::uint8_t>(type);
    h[at + 16] = static_cast<std::uint8_t>(length);
}

std::string rightAligned(const std::string& s, std::size_t width) {
    return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

// Appends the memo at the next free block and returns that block.
std::uint32_t appendMemo(std::vector<std::uint8_t>& dbt, const std::string& text) {
    const auto block = static_cast<std::uint32_t>(dbt.size() / kMemoBlock);
    dbt.insert(dbt.end(), text.begin(), text.end());
    dbt.push_back(0x1A);
    dbt.push_back(0x1A);
    dbt.resize((dbt.size() + kMemoBlock - 1) / kMemoBlock * kMemoBlock, 0);
    return block;
}

// The NTX tree, built bottom-full from sorted keys: every leaf at the same depth.
class NtxBuilder {
public:
    NtxBuilder(std::uint16_t keySize, std::vector<std::pair<std::string, std::uint32_t>> keys)
        : itemSize_(static_cast<std::uint16_t>(keySize + 8)), keys_(std::move(keys)) {
        maxItems_ = maxItemsFor(keySize);
    }
    // How many keys of that size a page holds (even, so that a page splits in halves).
    static std::uint16_t maxItemsFor(std::uint16_t keySize) {
        const auto m = static_cast<std::uint16_t>((kPageSize - 2) / (keySize + 8u + 2u) - 1);
        return m % 2 ? m - 1 : m;
    }
    std::uint16_t itemSize() const { return itemSize_; }
    std::uint16_t maxItems() const { return maxItems_; }

    // Returns the file (header left blank for the caller) and the root page's offset.
    std::uint32_t build(std::vector<std::uint8_t>& file) {
        file.assign(kPageSize, 0);
        int height = 1;
        for (std::uint64_t cap = maxItems_; cap < keys_.size(); cap = cap * (maxItems_ + 1u) + maxItems_) ++height;
        return page(file, 0, keys_.size(), height);
    }

private:
    static constexpr std::uint32_t kPageSize = 1024;

    static std::uint64_t capacity(int height, std::uint64_t fanOut) {
        std::uint64_t c = 1;
        for (int i = 0; i < height; ++i) c *= fanOut;
        return c - 1;
    }

    // Writes the page holding keys [lo, hi) (through its subtrees) and returns its offset.
    std::uint32_t page(std::vector<std::uint8_t>& file, std::size_t lo, std::size_t hi, int height) {
        std::vector<std::uint32_t> children; // one more than the separators
        std::vector<std::size_t> separators;
        if (height > 1) {
            const std::size_t n = hi - lo;
            const std::uint64_t below = capacity(height - 1, maxItems_ + 1u);
            const std::size_t count = static_cast<std::size_t>((n + 1 + below) / (below + 1)); // children
            const std::size_t inChildren = n - (count - 1);
            std::size_t at = lo;
            for (std::size_t c = 0; c < count; ++c) {
                const std::size_t take = inChildren / count + (c < inChildren % count ? 1 : 0);
                children.push_back(page(file, at, at + take, height - 1));
                at += take;
                if (c + 1 < count) separators.push_back(at++);
            }
        } else {
            for (std::size_t i = lo; i < hi; ++i) separators.push_back(i);
            children.assign(separators.size() + 1, 0);
        }
        const auto offset = static_cast<std::uint32_t>(file.size());
        file.resize(file.size() + kPageSize, 0);
        std::uint8_t* p = &file[offset];
        putLe16(p, static_cast<std::uint16_t>(separators.size()));
        const std::size_t first = 2 + 2 * (maxItems_ + 1u);
        for (std::size_t i = 0; i <= maxItems_; ++i) {
            const auto at = static_cast<std::uint16_t>(first + i * itemSize_);
            putLe16(p + 2 + 2 * i, at);
            if (i < children.size()) putLe32(p + at, children[i]);
            if (i < separators.size()) {
                const auto& [key, record] = keys_[separators[i]];
                putLe32(p + at + 4, record);
                std::copy(key.begin(), key.end(), p + at + 8);
            }
        }
        return offset;
    }

    std::uint16_t itemSize_, maxItems_ = 0;
    std::vector<std::pair<std::string, std::uint32_t>> keys_;
};

} // namespace

std::optional<std::vector<std::uint8_t>> writeNtx(const std::string& expression, std::uint16_t keySize,
                                                  std::uint16_t decimals,
                                                  std::vector<std::pair<std::string, std::uint32_t>> keys) {
    if (expression.empty() || expression.size() > 255 || keySize == 0 || keySize > kNtxMaxKeySize) return std::nullopt;
    if (NtxBuilder::maxItemsFor(keySize) < 2) return std::nullopt;
    for (const auto& k : keys)
        if (k.first.size() != keySize) return std::nullopt;
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    NtxBuilder builder(keySize, std::move(keys));
    std::vector<std::uint8_t> file;
    const std::uint32_t root = builder.build(file);
    std::uint8_t* h = file.data();
    putLe16(h + 0, 0x0006);
    putLe16(h + 2, 1);
    putLe32(h + 4, root);
    putLe32(h + 8, 0); // no free pages
    putLe16(h + 12, builder.itemSize());
    putLe16(h + 14, keySize);
    putLe16(h + 16, decimals);
    putLe16(h + 18, builder.maxItems());
    putLe16(h + 20, static_cast<std::uint16_t>(builder.maxItems() / 2));
    std::copy(expression.begin(), expression.end(), h + 22);
    return file;
}

std::optional<TableImage> writeMemoTable(const MemoTableLayout& layout, const std::vector<MemoRecord>& records,
                                         std::string* error) {
    const auto fail = [error](std::string why) -> std::optional<TableImage> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (!validName(layout.keyField) || !validName(layout.memoField) || layout.keyField == layout.memoField)
        return fail("field names must differ and have 1 to 10 characters");
    if (layout.keyWidth < 1 || layout.keyWidth > 19) return fail("the key field must be 1 to 19 digits wide");
    for (const MemoRecord& r : records) {
        if (std::to_string(r.number).size() > static_cast<std::size_t>(layout.keyWidth))
            return fail("number " + std::to_string(r.number) + " does not fit the key field");
        if (r.text.find("\x1A\x1A") != std::string::npos)
            return fail("the text of number " + std::to_string(r.number) + " holds the memo end mark");
    }
    TableImage img;
    const std::size_t fields = 2;
    const auto headerLength = static_cast<std::uint16_t>(32 + 32 * fields + 1);
    const auto recordLength = static_cast<std::uint16_t>(1 + layout.keyWidth + 10);

    std::vector<std::uint8_t>& dbf = img.dbf;
    dbf.assign(headerLength, 0);
    dbf[0] = kDbaseWithMemo;
    dbf[1] = static_cast<std::uint8_t>(layout.year - 1900);
    dbf[2] = static_cast<std::uint8_t>(layout.month);
    dbf[3] = static_cast<std::uint8_t>(layout.day);
    putLe32(&dbf[4], static_cast<std::uint32_t>(records.size()));
    putLe16(&dbf[8], headerLength);
    putLe16(&dbf[10], recordLength);
    dbf[29] = kCodePage437;
    putDescriptor(dbf, 32, layout.keyField, 'N', layout.keyWidth);
    putDescriptor(dbf, 64, layout.memoField, 'M', 10);
    dbf[headerLength - 1] = 0x0D;

    img.dbt.assign(kMemoBlock, 0);
    std::vector<std::pair<std::string, std::uint32_t>> keys;
    std::uint32_t number = 0;
    for (const MemoRecord& r : records) {
        const auto key = numericKey(static_cast<double>(r.number), layout.keyWidth, 0);
        if (!key) return fail("number " + std::to_string(r.number) + " has no key");
        const std::string shown = std::to_string(r.number);
        const std::string block = r.text.empty() ? std::string() : std::to_string(appendMemo(img.dbt, r.text));
        const std::string row = " " + rightAligned(shown, static_cast<std::size_t>(layout.keyWidth)) + rightAligned(block, 10);
        dbf.insert(dbf.end(), row.begin(), row.end());
        keys.emplace_back(*key, ++number);
    }
    dbf.push_back(0x1A);
    putLe32(&img.dbt[0], static_cast<std::uint32_t>(img.dbt.size() / kMemoBlock));
    auto ntx = writeNtx(layout.keyField, static_cast<std::uint16_t>(layout.keyWidth), 0, std::move(keys));
    if (!ntx) return fail("the index cannot be written");
    img.ntx = std::move(*ntx);
    return img;
}

} // namespace qx::table
