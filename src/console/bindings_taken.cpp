#include "console/bindings_taken.h"

namespace qx {

BindingsTaken::BindingsTaken(std::initializer_list<int> keys) {
    for (const int key : keys) taken_.emplace_back(key, SETKEY(key, {}));
}

BindingsTaken::~BindingsTaken() {
    for (auto it = taken_.rbegin(); it != taken_.rend(); ++it) SETKEY(it->first, std::move(it->second));
}

} // namespace qx
