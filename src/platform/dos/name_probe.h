#pragma once
// The entries a plain 8.3 name can stand for in a directory are its spellings in upper and
// lower case. Where looking each of them up costs less than reading the directory (a short
// name, a large directory), they are looked up one by one.
#include <string>
#include <string_view>

#include "platform/host/fs/host_fs.h"

namespace qx::dos {

struct CaseVariants {
    enum class Found { Unsure, None, One };
    Found found = Found::Unsure; // Unsure: several, or cheaper to read the directory
    std::string hostName;        // the one there is
    host::fs::FileType type = host::fs::FileType::Unknown;
};
CaseVariants findCaseVariants(const std::string& hostDir, std::string_view asciiName);

} // namespace qx::dos
