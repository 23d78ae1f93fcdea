#include "menu_home.h"

#include <unistd.h>

#include <fstream>

namespace qx::bench {

void writeMenuHome(const std::filesystem::path& dir, const std::string& menuFile) {
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "Quillox.dat", std::ios::binary) << menuFile;
    std::ofstream(dir / "Quillox.prm", std::ios::binary) << " 422 524 79 31241 30 31 78176252 719 311881\r\n";
}

ScratchDir::ScratchDir(const std::string& name)
    : path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path);
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

} // namespace qx::bench
