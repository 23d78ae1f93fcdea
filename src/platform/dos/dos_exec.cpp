// Load and execute, terminate and the return code. A program DOS loads is a host process:
// the command processor named by COMSPEC is the host's shell, so a DOS command tail becomes
// the shell's arguments, and the child's exit status comes back as the terminations DOS would
// have seen.
#include <cerrno>

#include "platform/dos/dos.h"
#include "platform/dos/paths.h"
#include "platform/host/child_cleanup.h"
#include "platform/host/fs/host_fs.h"
#include "platform/shell_end.h"

namespace qx {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimLeft(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    return s;
}

// "/c command" gives -c and the command as one argument (line feeds in it separate its
// lines); an empty tail gives no arguments, an interactive shell; any other tail is split
// into words.
std::vector<std::string> shellArguments(std::string_view tail) {
    if (const auto cr = tail.find('\r'); cr != std::string_view::npos) tail = tail.substr(0, cr);
    tail = trimLeft(tail);
    if (tail.size() >= 2 && tail[0] == '/' && (tail[1] == 'c' || tail[1] == 'C') &&
        (tail.size() == 2 || isBlank(tail[2]))) {
        return {"-c", std::string(trimLeft(tail.substr(2)))};
    }
    std::vector<std::string> words;
    while (!(tail = trimLeft(tail)).empty()) {
        std::size_t n = 0;
        while (n < tail.size() && !isBlank(tail[n])) ++n;
        words.emplace_back(tail.substr(0, n));
        tail.remove_prefix(n);
    }
    return words;
}

// What DOS would have said about a program that cannot start. None of these codes means a
// critical failure to the callers, which then tell the user the program cannot run.
std::uint16_t startError(int err) {
    switch (err) {
    case ENOENT:
    case ENOTDIR: return doserr::kPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR: return doserr::kAccessDenied;
    default: return 11; // invalid format
    }
}

} // namespace

std::uint16_t Dos::exec(std::string_view program, std::string_view tail) {
    std::string hostProgram;
    if (!program.empty() && program.front() == '/') {
        hostProgram = std::string(program);
    } else {
        const auto found = hostPathOf(program);
        if (!found) return doserr::kPathNotFound;
        hostProgram = *found;
    }
    host::ChildRequest request;
    request.program = hostProgram;
    request.args = shellArguments(tail);
    std::string cwd;
    currentDirectory(0, cwd);
    const std::string dosCwd = std::string(1, static_cast<char>('A' + currentDrive())) + ":\\" + cwd;
    request.directory = hostPathOf(dosCwd).value_or(config_.drives.root(currentDrive()));

    ++exec_depth_;
    struct Depth {
        int& depth;
        ~Depth() { --depth; }
    } depth{exec_depth_};
    // The child starts on the screen as video memory holds it now, not as last drawn.
    m_.render();
    const host::ChildOutcome out = m_.terminal().runChild(request);

    // Back from the child: what the terminal holds is not ours any more, input meant for the
    // child is dropped, and the ticks of the time away are run.
    m_.forceFullRedraw();
    (void)m_.terminal().poll(m_.clock());
    while (m_.takeKey()) {
    }
    m_.catchUp();

    switch (out.kind) {
    case host::ChildOutcome::NotStarted: return startError(out.error);
    case host::ChildOutcome::Signalled:
        return_code_ = 0x0100; // ended as by Ctrl-Break
        return 0;
    case host::ChildOutcome::Exited: break;
    }
    // A command run for the command processor ended first, then the processor with the same
    // status; an interactive run shows only the processor's end.
    const auto code = static_cast<std::uint8_t>(out.status);
    const int terminations = request.args.size() == 2 && request.args[0] == "-c" ? 2 : 1;
    for (int i = 0; i < terminations; ++i) {
        Regs r;
        r.ax = static_cast<std::uint16_t>(0x4C00 | code);
        m_.intr(0x21, r);
    }
    return 0;
}

void Dos::removeAtFatalEnd(std::string_view path) {
    dos::Entry e;
    if (path.empty() || paths_->resolve(path, e) || e.isRoot()) host::removeAtFatalEnd("");
    else host::removeAtFatalEnd(e.hostPath);
}

void Dos::hangUpChildren() { host::hangUpChildren(true); }

void Dos::terminate(std::uint8_t code) {
    return_code_ = code;
    if (exec_depth_ > 0) return;
    if (on_terminate_) on_terminate_(code);
    throw ShellEnd{code};
}

} // namespace qx
