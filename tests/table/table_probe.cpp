// table_probe DIRECTORY [NUMBER...]: what our reader makes of the help table in DIRECTORY,
// for the genuineness check that compares it with independent readers. Prints
//   count N
//   record RECNO NUMBER MEMO-HEX     for every record, read in table order
//   seek NUMBER RECNO MEMO-HEX       for every record's number and each NUMBER given, through
//                                    the index (RECNO 0: not found)
// A memo is "." when empty and "-" when there is none.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "platform/dos/dos.h"
#include "platform/host/headless_terminal.h"
#include "platform/machine.h"
#include "platform/table/dbf_file.h"
#include "platform/table/dbt_memo.h"
#include "platform/table/dos_source.h"
#include "platform/table/table.h"

namespace {

std::string hex(const std::string& s) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : s) out += {digits[c >> 4], digits[c & 15]};
    return out.empty() ? "." : out; // "-" stands for no text at all
}

std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    return b == std::string::npos ? "" : s.substr(b, s.find_last_not_of(' ') - b + 1);
}

} // namespace

int main(int argc, char** argv) {
    using namespace qx;
    if (argc < 2) {
        std::fprintf(stderr, "usage: table_probe DIRECTORY [NUMBER...]\n");
        return 2;
    }
    host::FakeClock clock;
    host::HeadlessTerminal term(clock);
    Machine machine(term, clock);
    const std::string dir = std::filesystem::absolute(argv[1]).lexically_normal().string();
    DosConfig config;
    config.drives = dos::DriveMap::parse("C=" + dir);
    config.home = dir;
    config.startDirectory = dir;
    DosScope scope(machine, config);

    table::DosFileSource dbfSource(scope.dos(), "C:\\MENUHLP.DBF"), dbtSource(scope.dos(), "C:\\MENUHLP.DBT");
    const auto dbf = table::DbfFile::open(dbfSource);
    if (!dbf || !dbf->field("HELP_NUM") || !dbf->field("HELP_MSG")) {
        std::fprintf(stderr, "table_probe: no help table in %s\n", argv[1]);
        return 1;
    }
    std::printf("count %u\n", dbf->recordCount());
    std::set<long> numbers;
    for (std::uint32_t n = 1; n <= dbf->recordCount(); ++n) {
        const auto r = dbf->record(n);
        if (!r) return std::printf("record %u unreadable\n", n), 1;
        const auto block = table::memoBlock(r->text(*dbf->field("HELP_MSG")));
        const auto memo = !block ? std::nullopt : *block == 0 ? std::optional<std::string>("") : table::readMemo(dbtSource, *block);
        if (!memo) return std::printf("record %u: memo unreadable\n", n), 1;
        const std::string number = trimmed(r->text(*dbf->field("HELP_NUM")));
        std::printf("record %u %s %s\n", n, number.c_str(), hex(*memo).c_str());
        numbers.insert(std::strtol(number.c_str(), nullptr, 10));
    }
    for (int i = 2; i < argc; ++i) numbers.insert(std::strtol(argv[i], nullptr, 10));

    const auto t = table::Table::open(scope.dos(), "C:\\MENUHLP", "C:\\MENUHLP");
    if (!t) return std::printf("table does not open\n"), 1;
    for (long number : numbers) {
        const bool found = t->seek(static_cast<double>(number));
        const auto memo = found ? t->memo("HELP_MSG") : std::nullopt;
        std::printf("seek %ld %u %s\n", number, found ? t->recno() : 0u, memo ? hex(*memo).c_str() : "-");
    }
    return 0;
}
