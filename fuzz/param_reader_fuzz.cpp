// Arbitrary first lines of the parameter file through the reader and the writer: the written
// line always has its 43 columns, and what was written reads back to the same line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "shell/param_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    const std::string written = qx::formatParamLine(qx::parseParamLine(line));
    if (written.size() != qx::kParamLineLength) std::abort();
    if (qx::formatParamLine(qx::parseParamLine(written)) != written) std::abort();
    return 0;
}
