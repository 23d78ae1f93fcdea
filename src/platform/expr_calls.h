#pragma once
// Expression texts such as "blkscreen()": the name of a registered procedure followed by
// "()". Names match without regard to case.
#include <functional>
#include <map>
#include <string>
#include <string_view>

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

} // namespace qx
