#pragma once
// The replacements in progress, by the handle their new contents are written through.
#include <map>
#include <memory>

#include "platform/host/fs/replace_file.h"

namespace qx::dos {

class Replacements {
public:
    void add(int handle, std::unique_ptr<host::fs::Replacement> r) { open_[handle] = std::move(r); }
    host::fs::Replacement* find(int handle) {
        const auto it = open_.find(handle);
        return it == open_.end() ? nullptr : it->second.get();
    }
    // Takes the replacement away from the handle (the handle is about to close).
    std::unique_ptr<host::fs::Replacement> take(int handle) {
        const auto it = open_.find(handle);
        if (it == open_.end()) return nullptr;
        auto r = std::move(it->second);
        open_.erase(it);
        return r;
    }

private:
    std::map<int, std::unique_ptr<host::fs::Replacement>> open_;
};

} // namespace qx::dos
