// ostrel.exe against the pipe server tool on the client's fixed pipe name. Its output is read
// from a pipe and it has no console, so its key wait returns at once.
#include "ostrelprocess.h"
#include "pipebytes.h"
#include "pipeserverprocess.h"
#include "tempfile.h"
#include "testpipeclient.h"
#include "waitlimit.h"
#include "labelledrow.h"

#include <gtest/gtest.h>

namespace
{

using namespace std::string_literals;
using testsupport::RoleArgs;
using testsupport::TempFile;

// Upper limit for each wait on a process, so that a hang fails the test and doesn't stall the
// suite.
const DWORD kEndLimitMs = testsupport::kWaitLimitMs;

struct RequestCase : testsupport::LabelledRow
{
    RoleArgs args;
    std::string request;
};

class SentRequest : public testing::TestWithParam<RequestCase>
{
};

// With --count 1 the server ends by itself after its one client. The record is read once the
// server has ended, so it is complete by then, and comparing the whole list also catches a second
// message.
TEST_P(SentRequest, IsOneMessageOfUtf16TextWithItsNull)
{
    TempFile record;
    PipeServerProcess server;
    ASSERT_TRUE(server.Start(kClientPipeName, {L"--count", L"1", L"--record", record.Path()}))
        << server.Log();

    auto ostrel = StartOstrel(GetParam().args);
    EXPECT_EQ(ostrel.Wait(kEndLimitMs), 0u) << ostrel.Output();
    EXPECT_EQ(server.Wait(kEndLimitMs), 0u) << server.Log();
    EXPECT_EQ(RecordedRequests(record.Read()), std::vector<std::string>{GetParam().request});
}

INSTANTIATE_TEST_SUITE_P(
    Ostrel, SentRequest,
    testing::Values(RequestCase{"NoArgumentSendsThe56BytesOfTheDefaultMessage",
                                {},
                                Utf16(L"Default message from client\0"s)},
                    RequestCase{"EmptyArgumentSendsTheNullAlone", {L""}, "\0\0"s},
                    RequestCase{
                        "OnlyTheFirstArgumentIsSent", {L"first", L"second"}, Utf16(L"first\0"s)},
                    RequestCase{"ArgumentWithSpaces", {L"two words"}, Utf16(L"two words\0"s)},
                    RequestCase{"NonAsciiArgumentTravelsAsUtf16",
                                {L"Gr\u00fc\u00dfe \u20ac \u65e5"},
                                Utf16(L"Gr\u00fc\u00dfe \u20ac \u65e5\0"s)}),
    testsupport::RowLabel());

struct ReplyCase : testsupport::LabelledRow
{
    // Raw bytes of the reply file; they need not be whole characters or end with a null.
    std::string reply;
    std::string output;
};

class PrintedReply : public testing::TestWithParam<ReplyCase>
{
};

// The reply comes from a file because nulls, odd lengths and missing terminators can't be given on
// a command line.
TEST_P(PrintedReply, IsEachPartAsWideTextOnALineOfItsOwn)
{
    TempFile replyFile;
    ASSERT_TRUE(replyFile.Write(GetParam().reply));
    PipeServerProcess server;
    ASSERT_TRUE(
        server.Start(kClientPipeName, {L"--count", L"1", L"--reply-file", replyFile.Path()}))
        << server.Log();

    auto ostrel = StartOstrel();
    EXPECT_EQ(ostrel.Wait(kEndLimitMs), 0u);
    EXPECT_EQ(ostrel.Output(), GetParam().output);
    EXPECT_EQ(server.Wait(kEndLimitMs), 0u) << server.Log();
}

INSTANTIATE_TEST_SUITE_P(
    Ostrel, PrintedReply,
    testing::Values(
        ReplyCase{"ZeroBytesPrintAnEmptyLine", "", "\r\n"},
        ReplyCase{"OneCharacter", Utf16(L"x\0"s), "x\r\n"},
        ReplyCase{"NoNullPrintsAllTheText", Utf16(L"abc"), "abc\r\n"},
        ReplyCase{"TextEndsAtTheFirstNull", Utf16(L"ab\0cd\0"s), "ab\r\n"},
        ReplyCase{"LastOddByteIsNotPrinted", "a\0b\0c"s, "ab\r\n"},
        ReplyCase{"Exactly1024BytesAreOnePart", Utf16(CharRun(511, L'a') + L'\0'),
                  PrintedLine(511, 'a')},
        ReplyCase{"Exactly1024BytesWithoutNull", Utf16(CharRun(512, L'a')), PrintedLine(512, 'a')},
        ReplyCase{"Byte1025IsAPartOfItsOwn", Utf16(CharRun(512, L'a')) + "b",
                  PrintedLine(512, 'a') + PrintedLine(0, 'b')},
        ReplyCase{"Bytes2500AreThreeParts",
                  Utf16(CharRun(512, L'a') + CharRun(512, L'b') + CharRun(225, L'c') + L'\0'),
                  PrintedLine(512, 'a') + PrintedLine(512, 'b') + PrintedLine(225, 'c')},
        ReplyCase{"EachPartEndsAtItsOwnFirstNull",
                  Utf16(L"abc\0"s + CharRun(508, L'x') + CharRun(300, L'y') + L'\0'),
                  "abc\r\n" + PrintedLine(300, 'y')},
        ReplyCase{"NonAsciiReplyIsPrintedAsWideText", Utf16(L"Gr\u00fc\u00dfe\0"s),
                  "Gr\xfc\xdf"
                  "e\r\n"}),
    testsupport::RowLabel());

struct FailureCase : testsupport::LabelledRow
{
    bool withServer;
    // Added to --count 1; not used when withServer is false.
    RoleArgs serverOptions;
    std::string output;
    DWORD status;
};

class FailedExchange : public testing::TestWithParam<FailureCase>
{
};

// Text and status are checked together, since a server that closes without a reply leaves no text
// and shows in the status alone.
TEST_P(FailedExchange, IsToldAndEndsWithItsOwnStatus)
{
    PipeServerProcess server;
    if (GetParam().withServer)
    {
        // One client is enough even when its exchange breaks off: the server must count it and end
        // with 0, which the last wait checks.
        RoleArgs options{L"--count", L"1"};
        options.insert(options.end(), GetParam().serverOptions.begin(),
                       GetParam().serverOptions.end());
        ASSERT_TRUE(server.Start(kClientPipeName, options)) << server.Log();
    }

    auto ostrel = StartOstrel();
    EXPECT_EQ(ostrel.Wait(kEndLimitMs), GetParam().status);
    EXPECT_EQ(ostrel.Output(), GetParam().output);
    if (GetParam().withServer)
    {
        EXPECT_EQ(server.Wait(kEndLimitMs), 0u) << server.Log();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ostrel, FailedExchange,
    testing::Values(
        FailureCase{"NoServer", false, {}, "Could not open pipe", kCouldNotOpen},
        FailureCase{"ByteModeServer",
                    true,
                    {L"--byte-mode"},
                    "SetNamedPipeHandleState failed",
                    kReadModeRefused},
        FailureCase{
            "RequestBrokenOff", true, {L"--break-request"}, "WriteFile failed", kWriteFailed},
        FailureCase{"ClosedWithoutReply", true, {L"--close-without-reply"}, "", kNoReply}),
    testsupport::RowLabel());

// The server has a single instance and holds it for 3000 ms after the first exchange, so
// ostrel.exe meets a busy pipe and has to wait. --count 2 covers the holder and ostrel.exe, after
// which the server ends by itself.
TEST(Ostrel, WaitsForABusyPipeAndGetsThroughOnceItIsFreed)
{
    TempFile record;
    PipeServerProcess server;
    ASSERT_TRUE(server.Start(kClientPipeName, {L"--count", L"2", L"--max-instances", L"1",
                                               L"--hold-ms", L"3000", L"--record", record.Path()}))
        << server.Log();
    TestPipeClient holder;
    std::string reply;
    // This exchange must be complete before ostrel.exe starts; otherwise ostrel.exe could take the
    // free instance and never have to wait.
    ASSERT_TRUE(holder.Exchange(kClientPipeName, Utf16(L"holder\0"s), reply)) << GetLastError();

    auto ostrel = StartOstrel({L"waiter"});
    EXPECT_EQ(ostrel.Wait(kEndLimitMs), 0u);
    // "waiter" and its null are 7 characters, hence 14 bytes.
    EXPECT_EQ(ostrel.Output(), "Received 14 bytes: waiter\r\n");
    EXPECT_EQ(server.Wait(kEndLimitMs), 0u) << server.Log();
    EXPECT_EQ(RecordedRequests(record.Read()),
              (std::vector<std::string>{Utf16(L"holder\0"s), Utf16(L"waiter\0"s)}));
}

} // namespace
