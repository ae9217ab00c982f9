// The pipe server tool as a process, each test on a pipe name of its own, driven by a client
// in this process.
#include "capturedprocess.h"
#include "pipebytes.h"
#include "pipeserverprocess.h"
#include "tempfile.h"
#include "testpipeclient.h"
#include "win32/executablefolder.h"
#include "labelledrow.h"

#include <gtest/gtest.h>

namespace
{

using namespace std::string_literals;
using testsupport::RoleArgs;
using testsupport::TempFile;

const DWORD kEndLimitMs = 30000;

// Takes options by value, so the case's own list stays unchanged while the copy grows.
RoleArgs With(RoleArgs options, const RoleArgs& more)
{
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

struct ReplyCase : testsupport::LabelledRow
{
    RoleArgs options;
    std::string request;
    std::string reply;
};

class ServerReply : public testing::TestWithParam<ReplyCase>
{
};

// Each case gets a server of its own that ends after one client, so its exit status can be checked
// too.
TEST_P(ServerReply, IsTheWholeMessage)
{
    const std::wstring name = UniquePipeName();
    PipeServerProcess server;
    ASSERT_TRUE(server.Start(name, With(GetParam().options, {L"--count", L"1"}))) << server.Log();

    TestPipeClient client;
    std::string reply;
    ASSERT_TRUE(client.Exchange(name, GetParam().request, reply)) << GetLastError();
    EXPECT_EQ(reply, GetParam().reply);
    // Closed before the wait, so that the server's end can't depend on this client still being
    // connected.
    client.Close();
    EXPECT_EQ(server.Wait(kEndLimitMs), 0u) << server.Log();
}

INSTANTIATE_TEST_SUITE_P(
    PipeServer, ServerReply,
    testing::Values(
        ReplyCase{
            "EchoTellsWhatWasReceived", {}, Utf16(L"hi\0"s), Utf16(L"Received 6 bytes: hi\0"s)},
        ReplyCase{"EchoShowsWholeCharactersBeforeTheFirstNull",
                  {},
                  "a\0b\0\0\0c"s,
                  Utf16(L"Received 7 bytes: ab\0"s)},
        ReplyCase{"EchoOfAnEmptyRequest", {}, "", Utf16(L"Received 0 bytes: \0"s)},
        ReplyCase{"TextEndsWithItsNull",
                  {L"--reply-text", L"Gr\u00fc\u00dfe"},
                  Utf16(L"x\0"s),
                  Utf16(L"Gr\u00fc\u00dfe\0"s)},
        ReplyCase{"TextWithoutNull",
                  {L"--reply-text", L"abc", L"--no-null"},
                  Utf16(L"x\0"s),
                  Utf16(L"abc")},
        ReplyCase{"EvenBytesEndWithANull", {L"--reply-bytes", L"6"}, Utf16(L"x\0"s), "A\0B\0\0\0"s},
        ReplyCase{"OddBytesEndWithTwoZeroBytes",
                  {L"--reply-bytes", L"7"},
                  Utf16(L"x\0"s),
                  "A\0B\0C\0\0"s},
        ReplyCase{"BytesWithoutNull",
                  {L"--reply-bytes", L"7", L"--no-null"},
                  Utf16(L"x\0"s),
                  "A\0B\0C\0D"s},
        ReplyCase{"BytesRepeatTheAlphabet",
                  {L"--reply-bytes", L"56", L"--no-null"},
                  Utf16(L"x\0"s),
                  Utf16(L"ABCDEFGHIJKLMNOPQRSTUVWXYZAB")},
        ReplyCase{"OneByteIsZero", {L"--reply-bytes", L"1"}, Utf16(L"x\0"s), "\0"s},
        ReplyCase{"EmptyReplyIsAMessageOfZeroBytes", {L"--empty-reply"}, Utf16(L"x\0"s), ""}),
    testsupport::RowLabel());

TEST(PipeServer, ReplyFileIsSentByteForByte)
{
    TempFile replyFile;
    // Nulls, bytes above 0x7f and an odd length of 70007 would show any handling as text; the
    // length also goes past 64 KB, so a reply cut at that size would fail the comparison.
    const std::string bytes = "\x01\0\xff\0\0\x80z"s + std::string(70000, 'q');
    ASSERT_TRUE(replyFile.Write(bytes));
    const std::wstring name = UniquePipeName();
    PipeServerProcess server;
    ASSERT_TRUE(server.Start(name, {L"--count", L"1", L"--reply-file", replyFile.Path()}))
        << server.Log();

    TestPipeClient client;
    std::string reply;
    ASSERT_TRUE(client.Exchange(name, Utf16(L"x\0"s), reply)) << GetLastError();
    EXPECT_EQ(reply, bytes);
    client.Close();
    EXPECT_EQ(server.Wait(kEndLimitMs), 0u) << server.Log();
}

// The three requests are an empty one, two bytes that are no text, and a normal UTF-16 text. The
// empty request must still take a line of its own in the record, or the list would come back one
// short.
TEST(PipeServer, CountsClientsAndRecordsEveryRequest)
{
    TempFile record;
    const std::wstring name = UniquePipeName();
    PipeServerProcess server;
    ASSERT_TRUE(server.Start(name, {L"--count", L"3", L"--record", record.Path()})) << server.Log();

    const std::vector<std::string> requests{"", "\x01\xff"s, Utf16(L"h\u00e9\0"s)};
    for (const std::string& request : requests)
    {
        TestPipeClient client;
        std::string reply;
        ASSERT_TRUE(client.Exchange(name, request, reply)) << GetLastError();
    }
    // The server ends only if all three clients were counted, the one with the empty request
    // included; the record is read after that.
    EXPECT_EQ(server.Wait(kEndLimitMs), 0u) << server.Log();
    EXPECT_EQ(RecordedRequests(record.Read()), requests);
}

// The client sees the pipe close with no data, while the record proves that the server had read
// the request before it closed.
TEST(PipeServer, CloseWithoutReplyReadsTheRequestFirst)
{
    TempFile record;
    const std::wstring name = UniquePipeName();
    PipeServerProcess server;
    ASSERT_TRUE(server.Start(
        name, {L"--count", L"1", L"--close-without-reply", L"--record", record.Path()}))
        << server.Log();

    TestPipeClient client;
    ASSERT_TRUE(client.Open(name) && client.SetMessageMode()) << GetLastError();
    ASSERT_TRUE(client.Write(Utf16(L"ping\0"s))) << GetLastError();
    std::string reply;
    // A value that no call here is expected to set, so that the error checked below must come from
    // this read and not from an earlier call.
    SetLastError(0xdeadbeef);
    EXPECT_FALSE(client.ReadMessage(reply));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PIPE_NOT_CONNECTED));
    EXPECT_EQ(reply, "");
    EXPECT_EQ(server.Wait(kEndLimitMs), 0u) << server.Log();
    EXPECT_EQ(RecordedRequests(record.Read()), std::vector<std::string>{Utf16(L"ping\0"s)});
}

// The server breaks the connection without taking the request, so here the write itself fails,
// where with --close-without-reply it is the read that does.
TEST(PipeServer, BreakRequestFailsTheClientsWrite)
{
    const std::wstring name = UniquePipeName();
    PipeServerProcess server;
    ASSERT_TRUE(server.Start(name, {L"--count", L"1", L"--break-request"})) << server.Log();

    TestPipeClient client;
    ASSERT_TRUE(client.Open(name) && client.SetMessageMode()) << GetLastError();
    // Overwrites any older error, so the code checked below belongs to the failed write.
    SetLastError(0xdeadbeef);
    EXPECT_FALSE(client.Write(Utf16(L"Default message from client\0"s)));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PIPE_NOT_CONNECTED));
    EXPECT_EQ(server.Wait(kEndLimitMs), 0u) << server.Log();
}

// A pipe of byte type can't be read in message mode, so the switch must fail although opening
// succeeded. The client then leaves without sending anything, and the server must still count it
// and end with 0.
TEST(PipeServer, ByteModeRefusesMessageReadMode)
{
    const std::wstring name = UniquePipeName();
    PipeServerProcess server;
    ASSERT_TRUE(server.Start(name, {L"--count", L"1", L"--byte-mode"})) << server.Log();

    TestPipeClient client;
    ASSERT_TRUE(client.Open(name)) << GetLastError();
    EXPECT_FALSE(client.SetMessageMode());
    client.Close();
    EXPECT_EQ(server.Wait(kEndLimitMs), 0u) << server.Log();
}

// One instance and a hold of 3000 ms keep the pipe taken after the first exchange. The second
// client must first be refused, then get through once the hold is over.
TEST(PipeServer, HeldInstanceKeepsTheNextClientBusyUntilFreed)
{
    const std::wstring name = UniquePipeName();
    PipeServerProcess server;
    ASSERT_TRUE(
        server.Start(name, {L"--count", L"2", L"--max-instances", L"1", L"--hold-ms", L"3000"}))
        << server.Log();

    TestPipeClient first, second;
    std::string reply;
    ASSERT_TRUE(first.Exchange(name, Utf16(L"1\0"s), reply)) << GetLastError();
    SetLastError(0xdeadbeef);
    // Open must fail at once with ERROR_PIPE_BUSY. The check has to run within the 3000 ms hold,
    // right after the first exchange.
    EXPECT_FALSE(second.Open(name));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PIPE_BUSY));

    // Returns once an instance can be connected to, here after the hold has ended and the server
    // listens again; opening without this wait would meet the busy pipe again.
    ASSERT_TRUE(WaitNamedPipeW(name.c_str(), kEndLimitMs)) << GetLastError();
    ASSERT_TRUE(second.Exchange(name, Utf16(L"2\0"s), reply)) << GetLastError();
    // The digit and its null are 2 characters, hence 4 bytes.
    EXPECT_EQ(reply, Utf16(L"Received 4 bytes: 2\0"s));
    EXPECT_EQ(server.Wait(kEndLimitMs), 0u) << server.Log();
}

// The hold of ten minutes far outlasts the test, so the second client can only get in through
// another instance. There is no --count, so the server wouldn't end by itself and the test doesn't
// wait for it.
TEST(PipeServer, WithoutALimitTheNextClientWritesWhileOneIsHeld)
{
    const std::wstring name = UniquePipeName();
    PipeServerProcess server;
    ASSERT_TRUE(server.Start(name, {L"--hold-ms", L"600000"})) << server.Log();

    TestPipeClient first, second;
    std::string reply;
    ASSERT_TRUE(first.Exchange(name, Utf16(L"1\0"s), reply)) << GetLastError();
    EXPECT_TRUE(second.Open(name) && second.SetMessageMode() && second.Write(Utf16(L"2\0"s)))
        << GetLastError();
}

// A whole path outside the pipes' folder names no pipe that can be made.
TEST(PipeServer, EndsWithStatus1WhenItCannotCreateThePipe)
{
    const std::wstring name =
        L"\\\\.\\not-the-pipe-folder\\" + testsupport::UniqueName(L"pipe_test");
    PipeServerProcess server;
    // Start returns false because the server ends before it is ready; the process is kept, so its
    // status and log can still be read below.
    EXPECT_FALSE(server.Start(name));
    EXPECT_EQ(server.Wait(kEndLimitMs), 1u);
    // Matched up to the folder only, since the name after it differs from run to run.
    EXPECT_NE(server.Log().find("pipe-server: cannot create the pipe \\\\.\\not-the-pipe-folder\\"),
              std::string::npos)
        << server.Log();
}

struct CommandLineCase : testsupport::LabelledRow
{
    RoleArgs args;
    DWORD status;
    std::string output;
    std::string errors;
};

class ServerCommandLine : public testing::TestWithParam<CommandLineCase>
{
};

TEST_P(ServerCommandLine, EndsWithItsStatusAndText)
{
    // Started directly, because PipeServerProcess would put --name in front of the arguments and
    // wait for a ready signal.
    auto server = testsupport::CapturedProcess::Start(win32::BesideExecutable(L"pipe-server.exe"),
                                                      GetParam().args);
    ASSERT_TRUE(server.IsStarted());
    EXPECT_EQ(server.Wait(kEndLimitMs), GetParam().status);
    // Compares just as many characters as are expected, so a case may leave out what follows, such
    // as the rest of the usage text. An empty expectation therefore accepts any text on that
    // stream.
    EXPECT_EQ(server.Output().substr(0, GetParam().output.size()), GetParam().output);
    EXPECT_EQ(server.Errors().substr(0, GetParam().errors.size()), GetParam().errors);
}

INSTANTIATE_TEST_SUITE_P(
    PipeServer, ServerCommandLine,
    testing::Values(
        CommandLineCase{"HelpPrintsUsage", {L"--help"}, 0, "usage: pipe-server [options]\r\n", ""},
        CommandLineCase{"UnknownOptionIsNamed",
                        {L"--bogus"},
                        2,
                        "",
                        "pipe-server: unknown option '--bogus'\r\ntry: pipe-server --help\r\n"},
        CommandLineCase{"MissingReplyFile",
                        {L"--reply-file", L"C:\\no\\such\\reply.bin"},
                        2,
                        "",
                        "pipe-server: cannot read the reply file C:\\no\\such\\reply.bin"}),
    testsupport::RowLabel());

} // namespace
