// The terminal's string capabilities read in one pass agree with terminfo's own answers.
#include "platform/host/curses/runtime_keys.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <curses.h>
// Last: it names every capability as a macro.
#include <term.h>

namespace qx::host {
namespace {

TEST(TerminfoStrings, AgreeWithTigetstrForEveryName) {
    for (const char* type : {"xterm-256color", "tmux-256color", "linux", "vt220", "screen-256color", "xterm"}) {
        SCOPED_TRACE(type);
        int err = 0;
        ASSERT_EQ(setupterm(type, STDOUT_FILENO, &err), OK);
        const auto caps = terminfoStrings();
        std::size_t present = 0;
        for (std::size_t i = 0; strnames[i]; ++i) {
            const char* s = tigetstr(strnames[i]);
            const bool has = s != nullptr && s != reinterpret_cast<char*>(-1);
            present += has;
            EXPECT_EQ(caps.count(strnames[i]) == 1, has) << strnames[i];
            if (has && caps.count(strnames[i])) {
                EXPECT_EQ(caps.at(strnames[i]), s) << strnames[i];
            }
        }
        EXPECT_GT(present, 10u);
        // Extended ones, such as the modified cursor keys.
        for (const char* ext : {"kDC5", "kUP3", "kRIT5", "Ss", "XM", "kxIN"}) {
            const char* s = tigetstr(ext);
            const bool has = s != nullptr && s != reinterpret_cast<char*>(-1);
            EXPECT_EQ(caps.count(ext) == 1, has) << ext;
            if (has && caps.count(ext)) {
                EXPECT_EQ(caps.at(ext), s) << ext;
            }
        }
        // Those of a prefix alone.
        const auto keys = terminfoStrings("k");
        EXPECT_EQ(keys.count("cup"), 0u);
        EXPECT_EQ(keys.count("kcuu1"), caps.count("kcuu1"));
        for (const auto& [name, value] : keys) EXPECT_EQ(name[0], 'k');
        del_curterm(cur_term);
    }
}

} // namespace
} // namespace qx::host
