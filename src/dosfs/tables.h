#pragma once
// The dBASE table services on the current DOS.
#include <memory>
#include <string_view>

#include "platform/table/table.h"

namespace qx {

// The table with its memo file and index (Table::open), through the current DOS; null when
// no DOS is booted or a file is missing, unreadable or damaged.
std::unique_ptr<table::Table> openTable(std::string_view name, std::string_view index);

} // namespace qx
