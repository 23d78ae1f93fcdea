#pragma once
// The command-list and file editors called directly (program_rig.h), working in the home
// directory C:\HOME.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "menuedit/menuedit.h"
#include "program_rig.h"

namespace qx::testing {

struct EditorRig : ProgramRig {
    explicit EditorRig(MachineSettings s = {})
        : ProgramRig(std::move(s), [this](DosConfig& c) { c.startDirectory = tree.path("c/HOME"); }) {
        SETINSMODE(true);
        M_DATA(kLowestRow, 23);
    }

    std::string path(const std::string& name) const { return tree.path("c/HOME/" + name); }
    void put(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    std::string get(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The DOS path of a file of the directory (which may be a symbolic link).
    std::string dosPath(const std::string& name) {
        const auto p = dos().dosPathOf(path(name));
        EXPECT_TRUE(p.has_value()) << name;
        return p.value_or("");
    }
};

} // namespace qx::testing
