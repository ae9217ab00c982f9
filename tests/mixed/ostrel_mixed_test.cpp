// ostrel.exe of one build against the pipe server tool of the other, on the client's fixed
// pipe name: the request and the replies arrive exact, and both end with the right status.
#include "bitness.h"

#include "ostrelprocess.h"
#include "pipebytes.h"
#include "pipeserverprocess.h"
#include "tempfile.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace std::string_literals;
using testsupport::RoleArgs;

constexpr DWORD kEndLimitMs = 60000;

// `first` is the client's build, `second` the server's.
struct Exchange
{
    PipeServerProcess server;
    testsupport::CapturedProcess client;
};

testing::AssertionResult StartExchange(const BitnessPair& builds, const RoleArgs& serverOptions,
                                       const RoleArgs& clientArgs, Exchange& exchange)
{
    RoleArgs options{L"--count", L"1"};
    options.insert(options.end(), serverOptions.begin(), serverOptions.end());
    const std::wstring server = ProgramOf(builds.second, L"pipe-server.exe");
    if (!exchange.server.Start(kClientPipeName, options, server))
        return testing::AssertionFailure()
               << server << " does not listen: " << exchange.server.Log();
    if (testing::AssertionResult isServer = RunsAs(exchange.server.Handle(), builds.second);
        !isServer)
        return isServer;
    const std::wstring client = ProgramOf(builds.first, L"ostrel.exe");
    exchange.client = StartOstrel(clientArgs, client);
    if (!exchange.client.IsStarted())
        return testing::AssertionFailure() << client << " does not start";
    return RunsAs(exchange.client.Handle(), builds.first);
}

struct ReplyCase
{
    const char* label;
    std::string reply;
    std::string output;
};

std::ostream& operator<<(std::ostream& out, const ReplyCase& row)
{
    return out << row.label;
}

class OstrelMixedReply : public testing::TestWithParam<std::tuple<BitnessPair, ReplyCase>>
{
};

TEST_P(OstrelMixedReply, RequestAndReplyArriveExactAndBothEndWithStatusZero)
{
    const auto& [builds, row] = GetParam();
    TempFile replyFile;
    TempFile record;
    ASSERT_TRUE(replyFile.Write(row.reply));
    const std::wstring request = L"Gr\u00fc\u00dfe \u20ac \u65e5";
    Exchange exchange;
    ASSERT_TRUE(StartExchange(builds,
                              {L"--reply-file", replyFile.Path(), L"--record", record.Path()},
                              {request}, exchange));

    EXPECT_EQ(exchange.client.Wait(kEndLimitMs), 0u) << exchange.client.Output();
    EXPECT_EQ(exchange.client.Output(), row.output);
    EXPECT_EQ(exchange.server.Wait(kEndLimitMs), 0u) << exchange.server.Log();
    EXPECT_EQ(RecordedRequests(record.Read()), std::vector<std::string>{Utf16(request + L'\0')});
}

std::wstring Run(size_t count, wchar_t ch)
{
    return std::wstring(count, ch);
}

// A part is at most 1024 bytes, 512 characters.
INSTANTIATE_TEST_SUITE_P(
    Bitness, OstrelMixedReply,
    testing::Combine(
        testing::ValuesIn(kBothWays),
        testing::Values(ReplyCase{"OnePart", Utf16(L"Gr\u00fc\u00dfe\0"s),
                                  "Gr\xfc\xdf"
                                  "e\r\n"},
                        ReplyCase{"ThreeParts",
                                  Utf16(Run(512, L'a') + Run(512, L'b') + Run(225, L'c') + L'\0'),
                                  std::string(512, 'a') + "\r\n" + std::string(512, 'b') + "\r\n" +
                                      std::string(225, 'c') + "\r\n"})),
    BitnessPairCaseName<ReplyCase>);

struct FailureCase
{
    const char* label;
    RoleArgs serverOptions;
    std::string output;
    DWORD status;
};

std::ostream& operator<<(std::ostream& out, const FailureCase& row)
{
    return out << row.label;
}

class OstrelMixedFailure : public testing::TestWithParam<std::tuple<BitnessPair, FailureCase>>
{
};

TEST_P(OstrelMixedFailure, IsToldAndEndsWithItsOwnStatus)
{
    const auto& [builds, row] = GetParam();
    Exchange exchange;
    ASSERT_TRUE(StartExchange(builds, row.serverOptions, {}, exchange));

    EXPECT_EQ(exchange.client.Wait(kEndLimitMs), row.status);
    EXPECT_EQ(exchange.client.Output(), row.output);
    EXPECT_EQ(exchange.server.Wait(kEndLimitMs), 0u) << exchange.server.Log();
}

INSTANTIATE_TEST_SUITE_P(
    Bitness, OstrelMixedFailure,
    testing::Combine(
        testing::ValuesIn(kBothWays),
        testing::Values(
            FailureCase{"ByteModeServer", {L"--byte-mode"}, "SetNamedPipeHandleState failed", 2},
            FailureCase{"ClosedWithoutReply", {L"--close-without-reply"}, "", 4})),
    BitnessPairCaseName<FailureCase>);

} // namespace
