// zel32.exe against huge WM_COPYDATA records from a 64-bit sender process: whatever arrives,
// it runs on, answers, shows a sound text and takes the next record exactly.
//
// The sender is this suite's x86_64 build in the role below: from the folder IPC_SENDER64_DIR
// names in the environment when the test runs, else the one chosen when the tree was
// configured (the x86_64 tree's bin folder). So the 32-bit build of this suite drives its own
// 32-bit zel32.exe with records that only a 64-bit process can make.
#include "soakform.h"

#include "copydatatext.h"
#include "hugerecord.h"
#include "zel32copy.h"
#include "labelledrow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

namespace
{

// The sender's verdicts, as its exit status; anything else means that it ended without one.
enum SenderVerdict : DWORD
{
    kDelivered = 200,
    kTimedOut = 201,
    kCannotAllocate = 202,
    kSendFailed = 203,
};

// What the child-role machinery answers for a role that the program does not know.
constexpr DWORD kUnknownRole = 99;
// The status of a process that Wine's server ends on a protocol error ("Protocol error: ...:
// reply write: Resource temporarily unavailable" on its error output): it does so to a sender
// of a record of nearly 4 GiB, inside the send.
constexpr DWORD kEndedByTheServer = 1;

// The sender gives up on a record that its target has not handled by then.
constexpr UINT kSendLimitMs = 10000;
// Committing and writing 512 MiB, then the send.
constexpr DWORD kSenderLimitMs = 120000;

const wchar_t kSenderRole[] = L"send-huge-record";

// Arguments: the target window, the record's byte count and how many of them are text.
int SendHugeRecord(const testsupport::RoleArgs& args)
{
    const HWND window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::stoull(args.at(0))));
    const HugeRecord record(std::stoull(args.at(1)), std::stoull(args.at(2)));
    if (record.Data() == nullptr)
        return kCannotAllocate;
    SetLastError(0xdeadbeef);
    if (SendCopyData(window, record.Size(), record.Data(), kSendLimitMs))
        return kDelivered;
    return GetLastError() == ERROR_TIMEOUT ? kTimedOut : kSendFailed;
}

const testsupport::ChildRole senderRole(kSenderRole, &SendHugeRecord);

std::wstring SenderPath()
{
    const wchar_t* folder = _wgetenv(L"IPC_SENDER64_DIR");
    return std::wstring(folder != nullptr && *folder != L'\0' ? folder : IPC_SENDER64_DIR) +
           L"\\reliability_hugerecord_tests.exe";
}

std::string SenderFate(DWORD status)
{
    switch (status)
    {
    case kDelivered:
        return "delivered";
    case kTimedOut:
        return "timed-out";
    case kCannotAllocate:
        return "cannot-allocate";
    case kSendFailed:
        return "send-failed";
    default:
        return "ended-without-verdict(status=" + std::to_string(status) + ")";
    }
}

// Wine passes a record of 1.5 MiB between processes within milliseconds, and none of 2 MiB or
// more: their send times out however long its limit (measured up to 100 s, with zel32
// answering other messages meanwhile), and the sender of nearly 4 GiB is ended by the server.
// A row whose record Wine cannot pass says so and is skipped, once zel32 has shown that it
// ran on; the 1.5 MiB row, over zel32's bound, must arrive.
bool PlatformCannotPass(const HugeRecordCase& row, DWORD status)
{
    return row.cbData >= 2 * kMiB && (status == kTimedOut || status == kEndedByTheServer);
}

class Zel32HugeRecords : public testing::TestWithParam<HugeRecordCase>
{
};

// A record that arrives shows the text of its first MiB; one that does not leaves the text
// before it, and neither may stop zel32.
TEST_P(Zel32HugeRecords, Zel32RunsOnAndShowsTheTextOfTheFirstMebibyte)
{
    const HugeRecordCase& row = GetParam();
    Zel32Copy copy;
    ASSERT_TRUE(copy.Start());
    ASSERT_TRUE(SendCopyData(copy.Window(), 6, "before"));

    const std::wstring sender = SenderPath();
    const ULONGLONG start = GetTickCount64();
    win32::ChildProcess child =
        testsupport::StartRoleOf(sender, kSenderRole,
                                 {std::to_wstring(reinterpret_cast<UINT_PTR>(copy.Window())),
                                  std::to_wstring(row.cbData), std::to_wstring(row.textBytes)});
    ASSERT_TRUE(child.IsStarted()) << "no 64-bit sender could start from " << sender
                                   << ": build the x86_64 tree or set IPC_SENDER64_DIR";
    const DWORD status = child.Wait(kSenderLimitMs);
    const double seconds = reliability::SecondsSince(start);
    ASSERT_NE(status, win32::kChildTimedOut) << "the sender did not end";
    ASSERT_NE(status, kUnknownRole) << "the sender lacks its role: rebuild the x86_64 tree";
    if (status == kCannotAllocate)
        GTEST_SKIP() << "the sender cannot allocate a record of " << row.cbData << " bytes";

    const bool bPassed = status == kDelivered;
    const std::wstring shown = copy.ReceivedText();
    const std::wstring expected = bPassed ? ShownText(row) : L"before";
    EXPECT_TRUE(copy.IsRunning());
    EXPECT_EQ(shown.size(), expected.size()) << "sender: " << SenderFate(status);
    EXPECT_TRUE(shown == expected) << "sender: " << SenderFate(status);
    ASSERT_TRUE(SendCopyData(copy.Window(), 5, "after"));
    EXPECT_EQ(copy.ReceivedText(), L"after");
    EXPECT_TRUE(bPassed || PlatformCannotPass(row, status))
        << "the record did not arrive, sender: " << SenderFate(status);

    std::ostringstream figure;
    figure << "bytes=" << row.cbData << " text-bytes=" << row.textBytes
           << " sender=" << SenderFate(status) << " shown-characters=" << shown.size()
           << " zel32-running=" << copy.IsRunning() << " seconds=" << seconds;
    reliability::PrintFigure("zel32-huge-record", figure.str());
    if (!bPassed && PlatformCannotPass(row, status))
        GTEST_SKIP() << "Wine passes no record of " << row.cbData
                     << " bytes between processes (sender: " << SenderFate(status)
                     << "); zel32 ran on, and the 1.5 MiB row proves its bound";
}

INSTANTIATE_TEST_SUITE_P(
    Records, Zel32HugeRecords,
    testing::Values(HugeRecordCase{"Text1_5MiB", 3 * kMiB / 2, 3 * kMiB / 2},
                    HugeRecordCase{"Text64MiB", 64 * kMiB, 64 * kMiB},
                    HugeRecordCase{"Text512MiB", 512 * kMiB, 512 * kMiB},
                    // The largest count a record can carry; only its first 64 MiB are text,
                    // so that the sender's pages after them cost no memory.
                    HugeRecordCase{"LargestCount", MAXDWORD, 64 * kMiB}),
    testsupport::RowLabel());

} // namespace
