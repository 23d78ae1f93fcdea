// A command processor that costs next to nothing to start: it shows its prompt at once and
// ends at the line "exit". The Alt-Z benchmark names it as COMSPEC, so that the time to its
// prompt is the menu's own.
#include <unistd.h>

#include <cstring>

int main() {
    const char prompt[] = "QXPROMPT";
    if (::write(1, prompt, sizeof prompt - 1) < 0) return 1;
    char line[256];
    std::size_t have = 0;
    for (;;) {
        const ssize_t n = ::read(0, line + have, sizeof line - 1 - have);
        if (n <= 0) return 0;
        have += static_cast<std::size_t>(n);
        line[have] = 0;
        if (std::strstr(line, "exit")) return 0;
        if (have > 200) have = 0;
    }
}
