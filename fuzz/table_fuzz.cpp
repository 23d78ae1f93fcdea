// The table reader over damaged .dbf, .dbt and .ntx bytes: opening, seeking, listing the
// index and reading memos must stay inside the bytes given, and end, whatever they hold.
// The first byte chooses between three raw files cut from the input and a sound help table
// with the input's changes written over it (which reaches deep into the index and the memos).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/table/byte_source.h"
#include "platform/table/dbf_file.h"
#include "platform/table/dbt_memo.h"
#include "platform/table/ntx_index.h"
#include "platform/table/numeric_key.h"
#include "platform/table/table_writer.h"

namespace {

using namespace qx::table;

void check(bool ok) {
    if (!ok) std::abort();
}

const TableImage& soundTable() {
    static const TableImage img = [] {
        std::vector<MemoRecord> records;
        for (long n = 0; n < 160; ++n) records.push_back({n * 7 % 1000, std::string(static_cast<std::size_t>(n * 13 % 700), 'a')});
        records.push_back({999, "fallback"});
        return *writeMemoTable(MemoTableLayout{}, records);
    }();
    return img;
}

void readAll(const std::vector<std::uint8_t>& dbfBytes, const std::vector<std::uint8_t>& dbtBytes,
             const std::vector<std::uint8_t>& ntxBytes) {
    MemorySource dbfSource(dbfBytes), dbtSource(dbtBytes), ntxSource(ntxBytes);
    const auto dbf = DbfFile::open(dbfSource);
    const auto ntx = NtxIndex::open(ntxSource);
    if (dbf) {
        const DbfField* memo = dbf->field("HELP_MSG");
        const std::uint32_t last = std::min<std::uint32_t>(dbf->recordCount(), 400);
        for (std::uint32_t n = 1; n <= last; ++n) {
            const auto r = dbf->record(n);
            if (!r || !memo) continue;
            const auto block = memoBlock(r->text(*memo));
            if (!block || *block == 0) continue;
            if (const auto text = readMemo(dbtSource, *block)) {
                check(text->size() <= kMaxMemoLength + kMemoBlock);
                check(text->find("\x1A\x1A") == std::string::npos);
            }
        }
    }
    if (ntx) {
        for (double key : {0.0, 1.0, 7.0, 500.0, 999.0, -3.0}) {
            const auto k = numericKey(key, ntx->keySize(), ntx->keyDecimals());
            if (k) ntx->find(*k);
        }
        if (const auto all = ntx->entries()) check(all->size() <= ntxBytes.size() / 12);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5 || size > 64 * 1024) return 0;
    if (data[0] & 1) {
        // Three files side by side, split where the next four bytes say.
        const std::size_t rest = size - 5;
        const std::size_t a = (data[1] | data[2] << 8) % (rest + 1);
        const std::size_t b = a + (data[3] | data[4] << 8) % (rest - a + 1);
        const std::uint8_t* p = data + 5;
        readAll({p, p + a}, {p + a, p + b}, {p + b, p + rest});
        return 0;
    }
    // Changes to a sound table: per 4 bytes a file, an offset and a byte; a change with the
    // top bit of its file byte cuts that file there instead.
    TableImage img = soundTable();
    for (std::size_t i = 1; i + 4 <= size; i += 4) {
        std::vector<std::uint8_t>& f = data[i] % 3 == 0 ? img.dbf : data[i] % 3 == 1 ? img.dbt : img.ntx;
        if (f.empty()) continue;
        const std::size_t at = (data[i + 1] | data[i + 2] << 8) % f.size();
        if (data[i] & 0x80) f.resize(at);
        else f[at] = data[i + 3];
    }
    readAll(img.dbf, img.dbt, img.ntx);
    return 0;
}
