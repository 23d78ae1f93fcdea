#pragma once
// Expression texts such as "blkscreen()": the name of a registered procedure followed by
// "()". Names match without regard to case.
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qx {

class ExprCalls {
public:
    using Proc = std::function<int()>;
    void define(std::string_view name, Proc proc);
    void undefine(std::string_view name);
    bool defined(std::string_view name) const;
    // Calls the procedure the text names and returns its result; 0 (false) when the text is
    // not a call of a defined procedure.
    int evaluate(std::string_view text) const;

private:
    static std::string key(std::string_view name);
    std::map<std::string, Proc> procs_;
};

// Defines procedures by name for as long as it lives: each layer of the program makes its
// own procedures callable this way (the hot-key table and the idle timeout find them).
class DefinedProcedures {
public:
    using Entry = std::pair<std::string_view, ExprCalls::Proc>;
    DefinedProcedures(ExprCalls& calls, std::initializer_list<Entry> procedures);
    ~DefinedProcedures();
    DefinedProcedures(const DefinedProcedures&) = delete;
    DefinedProcedures& operator=(const DefinedProcedures&) = delete;

private:
    ExprCalls& calls_;
    std::vector<std::string> names_;
};

} // namespace qx
