#pragma once
// Hot-key bindings taken away for as long as something runs that they must not interrupt,
// and put back as they were found when it ends.
#include <initializer_list>
#include <utility>
#include <vector>

#include "console/console.h"

namespace qx {

class BindingsTaken {
public:
    explicit BindingsTaken(std::initializer_list<int> keys);
    ~BindingsTaken();
    BindingsTaken(const BindingsTaken&) = delete;
    BindingsTaken& operator=(const BindingsTaken&) = delete;

private:
    std::vector<std::pair<int, HotKeyProc>> taken_;
};

} // namespace qx
