// ExitStatus: what ostrel's exit status tells of its exchange, for the scripts and suites that
// rely on it.
#pragma once

// A failure is never reported as success: each path that ends without the whole reply has its
// own status.
enum OstrelExitStatus
{
    kReplyRead = 0,
    kCouldNotOpen = 1,
    kReadModeRefused = 2,
    kWriteFailed = 3,
    kNoReply = 4,
};
