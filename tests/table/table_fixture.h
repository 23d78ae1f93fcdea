#pragma once
// Small help tables built by our writer, put in a DOS home, and read the way help reads them:
// open, seek the number, read the memo.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "dos_rig.h"
#include "platform/table/table.h"
#include "platform/table/table_writer.h"

namespace qx::testing {

inline table::TableImage image(const std::vector<table::MemoRecord>& records, int width = 3) {
    table::MemoTableLayout layout;
    layout.keyWidth = width;
    auto img = table::writeMemoTable(layout, records);
    if (!img) throw std::runtime_error("fixture table not written");
    return *img;
}

inline std::string bytes(const std::vector<std::uint8_t>& v) { return std::string(v.begin(), v.end()); }

struct TableRig : DosRig {
    void put(const table::TableImage& img) {
        tree.write("c/HOME/menuhlp.dbf", bytes(img.dbf));
        tree.write("c/HOME/menuhlp.dbt", bytes(img.dbt));
        tree.write("c/HOME/menuhlp.ntx", bytes(img.ntx));
    }
    std::unique_ptr<table::Table> open() { return table::Table::open(dos(), "C:\\HOME\\MENUHLP", "C:\\HOME\\MENUHLP"); }
    // The text help would show for the number; nothing when it cannot get one.
    std::optional<std::string> lookUp(double number) {
        const auto t = open();
        if (!t || !t->seek(number)) return std::nullopt;
        return t->memo("HELP_MSG");
    }
};

} // namespace qx::testing
