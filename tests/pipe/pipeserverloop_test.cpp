// The pipe server's serving loop, run in this process where a fault can be set up that a
// command line cannot give.
#include "pipeserver.h"
#include "pipeserverprocess.h"

#include <gtest/gtest.h>

namespace
{

// A wait that fails ends the server with an error, not as if it had been stopped.
TEST(PipeServerLoop, FailedWaitEndsWithStatus1)
{
    ServerOptions options;
    options.pipeName = UniquePipeName();
    options.count = 1;
    ReplySource replies(options);
    ASSERT_TRUE(replies.Load());
    RequestRecord record;
    // No client comes, and the wait for one fails at once on a null stop event.
    EXPECT_EQ(PipeServer(options, replies, record, nullptr).Run(), 1);
}

} // namespace
