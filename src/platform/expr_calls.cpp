#include "platform/expr_calls.h"

#include <cctype>

namespace qx {

std::string ExprCalls::key(std::string_view name) {
    std::string k;
    for (char c : name)
        if (!std::isspace(static_cast<unsigned char>(c))) k += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return k;
}

void ExprCalls::define(std::string_view name, Proc proc) { procs_[key(name)] = std::move(proc); }
void ExprCalls::undefine(std::string_view name) { procs_.erase(key(name)); }
bool ExprCalls::defined(std::string_view name) const { return procs_.count(key(name)) != 0; }

int ExprCalls::evaluate(std::string_view text) const {
    std::string k = key(text);
    if (k.size() < 3 || k.compare(k.size() - 2, 2, "()") != 0) return 0;
    k.resize(k.size() - 2);
    auto it = procs_.find(k);
    if (it == procs_.end() || !it->second) return 0;
    // Copy first: the procedure may redefine the table while it runs.
    Proc p = it->second;
    return p();
}

DefinedProcedures::DefinedProcedures(ExprCalls& calls, std::initializer_list<Entry> procedures) : calls_(calls) {
    for (const Entry& e : procedures) {
        calls_.define(e.first, e.second);
        names_.emplace_back(e.first);
    }
}

DefinedProcedures::~DefinedProcedures() {
    for (const std::string& name : names_) calls_.undefine(name);
}

} // namespace qx
