// ostrel.exe against a pipe whose one instance stays busy for longer than the client waits.
#include "ostrelprocess.h"
#include "pipebytes.h"
#include "pipeserverprocess.h"
#include "tempfile.h"
#include "testpipeclient.h"

#include <gtest/gtest.h>

namespace
{

using namespace std::string_literals;
using testsupport::TempFile;

const DWORD kInstanceWaitMs = 20000;
// The tick count is read in other processes than the wait runs in.
const DWORD kTickSlackMs = 100;
const DWORD kEndLimitMs = 120000;

TEST(OstrelSlow, GivesUpOnAPipeBusyForLongerThanItsWait)
{
    TempFile record;
    PipeServerProcess server;
    ASSERT_TRUE(server.Start(kClientPipeName, {L"--max-instances", L"1", L"--hold-ms", L"600000",
                                               L"--record", record.Path()}))
        << server.Log();
    TestPipeClient holder;
    std::string reply;
    ASSERT_TRUE(holder.Exchange(kClientPipeName, Utf16(L"holder\0"s), reply)) << GetLastError();

    const ULONGLONG started = GetTickCount64();
    auto ostrel = StartOstrel();
    EXPECT_EQ(ostrel.Wait(kEndLimitMs), 1u);
    EXPECT_GE(GetTickCount64() - started, kInstanceWaitMs - kTickSlackMs);
    EXPECT_EQ(ostrel.Output(), "Could not open pipe");
    EXPECT_EQ(RecordedRequests(record.Read()), std::vector<std::string>{Utf16(L"holder\0"s)});
}

} // namespace
