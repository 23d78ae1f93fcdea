// quillox-helpbuild SOURCE DIRECTORY: writes the help table menuhlp.dbf, menuhlp.dbt and
// menuhlp.ntx into DIRECTORY from the help source. The table's date is SOURCE_DATE_EPOCH's
// when set (so that builds give the same bytes), else today's.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/table/table_writer.h"
#include "tools/help_source.h"

namespace {

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: quillox-helpbuild SOURCE DIRECTORY\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "quillox-helpbuild: cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const auto records = qx::tools::parseHelpSource(text.str(), &error);
    if (!records) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }

    qx::table::MemoTableLayout layout;
    long largest = 0;
    for (const auto& r : *records) largest = std::max(largest, r.number);
    layout.keyWidth = std::max<int>(3, static_cast<int>(std::to_string(largest).size()));
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    const std::time_t when = epoch ? static_cast<std::time_t>(std::strtoll(epoch, nullptr, 10)) : std::time(nullptr);
    if (const std::tm* t = std::gmtime(&when)) {
        layout.year = t->tm_year + 1900;
        layout.month = t->tm_mon + 1;
        layout.day = t->tm_mday;
    }
    const auto image = qx::table::writeMemoTable(layout, *records, &error);
    if (!image) {
        std::fprintf(stderr, "quillox-helpbuild: %s\n", error.c_str());
        return 1;
    }
    const std::string dir = argv[2];
    if (!writeFile(dir + "/menuhlp.dbf", image->dbf) || !writeFile(dir + "/menuhlp.dbt", image->dbt) ||
        !writeFile(dir + "/menuhlp.ntx", image->ntx)) {
        std::fprintf(stderr, "quillox-helpbuild: cannot write the help files into %s\n", argv[2]);
        return 1;
    }
    return 0;
}
