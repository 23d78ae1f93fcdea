// Arbitrary first lines of the parameter file through the reader and the writer: a line the
// reader takes is written back as exactly the same 43 columns, and the written line reads back
// to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "shell/param_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    const auto params = qx::parseParamLine(line);
    if (!params) return 0;
    const std::string written = qx::formatParamLine(*params);
    if (written.size() != qx::kParamLineLength) std::abort();
    const auto again = qx::parseParamLine(written);
    if (!again || qx::formatParamLine(*again) != written) std::abort();
    return 0;
}
