// A program run on a pseudo-terminal, as su and sudo are.
#include <gtest/gtest.h>

#include "pty_child.h"

namespace {

// The program ends while a process it started still holds the terminal open
// (and writes nothing): its end is seen, with all it wrote, at once.
TEST(PtyChild, EndIsSeenWhileAnotherProcessHoldsTheTerminal)
{
    CPtyChild child;
    // The holder reads the terminal until it hangs up, when `child` goes. It
    // is in a session of its own before the program ends, so the end of the
    // program's session does not hang it up.
    ASSERT_TRUE(child.spawn({"/bin/sh", "-c",
                             "exec 3<&0; setsid cat <&3 >/dev/null 2>&1 &\n"
                             "while [ \"$(cut -d' ' -f6 /proc/$!/stat)\" != $! ]; do :; done\n"
                             "echo started; exit 3"},
                            {"PATH=/usr/bin:/bin"}));
    child_outcome o;
    ASSERT_TRUE(child.wait_end(60000, o)) << "the program's end was not seen";
    EXPECT_EQ(o.kind, child_outcome::exited);
    EXPECT_EQ(o.code, 3);
    EXPECT_NE(child.output().find("started"), std::string::npos) << child.output();
}

// What a program shows after the mark is its answer, also when it shows more
// than is kept: the kept output then loses its front, and the mark with it
// (all that is kept is the answer) or not (the answer starts at the mark).
TEST(PtyChild, OutputSinceTheMarkOutlastsTheBound)
{
    const struct {
        int before, after;  // bytes shown before and after the mark
        bool mark_dropped;
    } cases[] = {{0, 10, false}, {0, 200000, true}, {40000, 30000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " then " + std::to_string(c.after));
        CPtyChild child;
        const auto bytes = [](int n, char ch) {
            return "head -c " + std::to_string(n) + " /dev/zero | tr '\\0' " + ch + "; ";
        };
        ASSERT_TRUE(child.spawn(
            {"/bin/sh", "-c",
             bytes(c.before, 'b') + "echo asked; read -r _; " + bytes(c.after, 'x') + "echo; echo the end"},
            {"PATH=/usr/bin:/bin"}));
        ASSERT_TRUE(child.wait_for_secret_prompt("asked", 60000, 0));
        child.mark_output();
        ASSERT_TRUE(child.write_all("typed\n", 6));
        child_outcome o;
        ASSERT_TRUE(child.wait_end(60000, o));
        const std::string_view answer = child.output_since_mark();
        ASSERT_GT(answer.size(), 9u);
        EXPECT_EQ(answer.substr(answer.size() - 9), "the end\r\n");
        EXPECT_EQ(answer.find("asked"), std::string_view::npos)
            << "the answer holds what came before the mark";
        EXPECT_EQ(answer.find('b'), std::string_view::npos) << "the answer holds what came before the mark";
        if (c.mark_dropped) {
            EXPECT_EQ(answer.size(), child.output().size());
        } else {
            EXPECT_NE(answer.substr(0, 9).find("typed"), std::string_view::npos);
        }
    }
}

}  // namespace
