// The arguments of ZUVUZACL, the command tail and the command processor's path.
#include <algorithm>
#include <optional>

#include "swaprun/engine.h"
#include "swaprun/services.h"

namespace qx::swaprun {

namespace {

std::string trimmed(const std::string& s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t b = 0, e = s.size();
    while (b < e && blank(s[b])) ++b;
    while (e > b && blank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

const std::string* text(const SwapArg& a) { return std::get_if<std::string>(&a); }

// The value of NAME=value in an environment block (at most 32 KB), or nothing.
std::optional<std::string> environmentValue(Machine& m, std::uint16_t environment, std::string_view name) {
    std::uint32_t a = linear(environment, 0);
    const std::uint32_t end = a + 0x8000;
    while (a < end && m.rb(a) != 0) {
        std::string s;
        while (a < end && m.rb(a) != 0) s.push_back(static_cast<char>(m.rb(a++)));
        ++a;
        if (s.size() > name.size() && s.compare(0, name.size(), name) == 0 && s[name.size()] == '=')
            return s.substr(name.size() + 1);
    }
    return std::nullopt;
}
const int* number(const SwapArg& a) { return std::get_if<int>(&a); }

} // namespace

Request parseArguments(const SwapArg& a1, const SwapArg& a2, const SwapArg& a3) {
    Request q;
    const auto kilobytes = [](int n) { return n > 0 ? static_cast<std::uint32_t>(n) : 0u; };
    if (const auto* s = text(a1)) q.location = trimmed(*s);
    else if (const int* n = number(a1)) q.kilobytes = kilobytes(*n);
    if (const int* n = number(a2)) q.kilobytes = kilobytes(*n);
    if (const auto* s = text(a2)) q.command = trimmed(*s);
    else if (const auto* s3 = text(a3)) q.command = trimmed(*s3);
    return q;
}

SwapResult buildTail(Resident& r, std::string_view command) {
    std::string tail;
    if (!command.empty() && command[0] != '\r' && command[0] != '\n') {
        // Line feeds between the lines of a multi-line entry stay: the host shell runs each.
        const std::string_view body = command.substr(0, command.find('\r'));
        if (body.size() > kMaxCommandChars) return SwapResult::CommandTooLong;
        tail = "/c " + std::string(body);
    }
    r.setB(at::kTail, static_cast<std::uint8_t>(tail.size()));
    for (std::size_t i = 0; i < tail.size(); ++i) r.setB(static_cast<std::uint16_t>(at::kTail + 1 + i), static_cast<std::uint8_t>(tail[i]));
    r.setB(static_cast<std::uint16_t>(at::kTail + 1 + tail.size()), '\r');
    return SwapResult::Ran;
}

SwapResult findCommandProcessor(Resident& r, std::uint16_t environment) {
    Machine& m = r.machine();
    const std::string path = environmentValue(m, environment, "COMSPEC").value_or("C:\\COMMAND.COM");
    if (path.size() > kMaxComspec) return SwapResult::NoCommandProcessor;
    r.setText(at::kComspec, path);
    Regs f = withAh(0x4E);
    f.cx = 0x27;
    f.ds = r.segment();
    f.dx = at::kComspec;
    return call(m, kDosInt, f).carry ? SwapResult::NoCommandProcessor : SwapResult::Ran;
}

std::vector<std::string> defaultLocations(Machine& m, std::uint16_t environment) {
    std::vector<std::string> out;
    if (auto temp = environmentValue(m, environment, "TEMP"); temp && !temp->empty()) out.push_back(std::move(*temp));
    out.push_back(""); // the current directory
    return out;
}

} // namespace qx::swaprun
