// ostrel.exe of one build against the pipe server tool of the other, on the client's fixed
// pipe name: the request and the replies arrive exact, and both end with the right status.
#include "bitness.h"

#include "ostrelprocess.h"
#include "pipebytes.h"
#include "pipeserverprocess.h"
#include "tempfile.h"
#include "waitlimit.h"
#include "labelledrow.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{

using namespace std::string_literals;
using testsupport::RoleArgs;
using testsupport::TempFile;

constexpr DWORD kEndLimitMs = testsupport::kWaitLimitMs;

struct ExchangeCase : testsupport::LabelledRow
{
    // In "ThreeParts" the reply has 512 + 512 + 225 characters and a zero, 1250 in all or 2500
    // bytes. It therefore takes parts of 1024, 1024 and 452 bytes, and each is printed as its own
    // line.
    std::optional<std::string> reply; // the server's reply; none: the server's own answer
    RoleArgs serverOptions;
    bool requestArrives;
    // Compared byte for byte with what the client prints: the reply is UTF-16, but the umlaut and
    // the sharp s are expected as one byte each.
    std::string output;
    DWORD status;
};

// Each of the four exchanges runs in both directions, which makes eight tests.
class OstrelMixed : public testing::TestWithParam<std::tuple<BitnessPair, ExchangeCase>>
{
};

// The client is of the build `first`, the server of `second`.
TEST_P(OstrelMixed, RequestAndReplyArriveExactAndBothEndWithTheirStatus)
{
    const auto& [builds, row] = GetParam();
    TempFile replyFile;
    TempFile record;
    RoleArgs options{L"--count", L"1", L"--record", record.Path()};
    if (row.reply)
    {
        // The reply has to be in the file before its path is handed to the server. A row without a
        // reply leaves the option out.
        ASSERT_TRUE(replyFile.Write(*row.reply));
        options.insert(options.end(), {L"--reply-file", replyFile.Path()});
    }
    options.insert(options.end(), row.serverOptions.begin(), row.serverOptions.end());
    PipeServerProcess server;
    const std::wstring serverPath = ProgramOf(builds.second, L"pipe-server.exe");
    // The client uses a fixed pipe name, so the server has to be listening on it before the client
    // starts.
    const bool listening = server.Start(kClientPipeName, options, serverPath);
    // Checking the build here matters because two programs of the same build would also exchange
    // the text, and the case would pass without mixing anything.
    ASSERT_TRUE(StartedAs(builds.second, serverPath, listening, server.Handle())) << server.Log();

    const std::wstring request = L"Gr\u00fc\u00dfe \u20ac \u65e5";
    const std::wstring clientPath = ProgramOf(builds.first, L"ostrel.exe");
    auto client = StartOstrel({request}, clientPath);
    ASSERT_TRUE(StartedAs(builds.first, clientPath, client.IsStarted(), client.Handle()));

    EXPECT_EQ(client.Wait(kEndLimitMs), row.status) << client.Output();
    EXPECT_EQ(client.Output(), row.output);
    // The server's end is awaited before the record is read, so the file is not compared while the
    // server may still be writing it.
    EXPECT_EQ(server.Wait(kEndLimitMs), 0u) << server.Log();
    // The request is expected as UTF-16 bytes including its terminating zero. In the byte-mode row
    // the client stops with an error before the request arrives, so the record must be empty
    // there.
    const std::vector<std::string> requests{Utf16(request + L'\0')};
    EXPECT_EQ(RecordedRequests(record.Read()),
              row.requestArrives ? requests : std::vector<std::string>{});
}

// A part is at most 1024 bytes, 512 characters.
INSTANTIATE_TEST_SUITE_P(
    Bitness, OstrelMixed,
    testing::Combine(testing::ValuesIn(kBothWays),
                     testing::Values(ExchangeCase{"OnePart",
                                                  Utf16(L"Gr\u00fc\u00dfe\0"s),
                                                  {},
                                                  true,
                                                  "Gr\xfc\xdf"
                                                  "e\r\n",
                                                  0},
                                     ExchangeCase{"ThreeParts",
                                                  Utf16(CharRun(512, L'a') + CharRun(512, L'b') +
                                                        CharRun(225, L'c') + L'\0'),
                                                  {},
                                                  true,
                                                  PrintedLine(512, 'a') + PrintedLine(512, 'b') +
                                                      PrintedLine(225, 'c'),
                                                  0},
                                     ExchangeCase{"ByteModeServer",
                                                  std::nullopt,
                                                  {L"--byte-mode"},
                                                  false,
                                                  "SetNamedPipeHandleState failed",
                                                  2},
                                     ExchangeCase{"ClosedWithoutReply",
                                                  std::nullopt,
                                                  {L"--close-without-reply"},
                                                  true,
                                                  "",
                                                  kNoReply})),
    BitnessPairCaseName<ExchangeCase>);

} // namespace
