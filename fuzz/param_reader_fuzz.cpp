// Arbitrary first lines of the parameter file through the reader and the writer: a line the
// reader takes is written back in its 43 columns, and that line is taken again with the same
// values. Besides the bytes as they come, each is also turned into a blank or a digit, so that
// lines of the right form (which random bytes seldom make) are tried as well.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "shell/param_file.h"

namespace {

void roundTrip(const std::string& line) {
    const auto read = qx::parseParamLine(line);
    if (!read) return;
    const std::string written = qx::formatParamLine(*read);
    if (written.size() != qx::kParamLineLength) std::abort();
    const auto again = qx::parseParamLine(written);
    if (!again || qx::formatParamLine(*again) != written) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string line(reinterpret_cast<const char*>(data), size);
    roundTrip(line);
    for (char& c : line) c = " 0123456789"[static_cast<unsigned char>(c) % 11];
    roundTrip(line);
    return 0;
}
