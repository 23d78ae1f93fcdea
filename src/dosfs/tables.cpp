#include "dosfs/tables.h"

#include "dosfs/dos_access.h"

namespace qx {

std::unique_ptr<table::Table> openTable(std::string_view name, std::string_view index) {
    Dos* d = dosfs::currentDos();
    return d ? table::Table::open(*d, name, index) : nullptr;
}

} // namespace qx
