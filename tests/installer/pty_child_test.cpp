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

}  // namespace
