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
    kNotDelivered = 201,
    kCannotAllocate = 202,
};

// What the child-role machinery answers for a role that the program does not know.
constexpr DWORD kUnknownRole = 99;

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
    return SendCopyData(window, record.Size(), record.Data(), kSendLimitMs) ? kDelivered
                                                                            : kNotDelivered;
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
    case kNotDelivered:
        return "not-delivered";
    case kCannotAllocate:
        return "cannot-allocate";
    default:
        return "ended-without-verdict(status=" + std::to_string(status) + ")";
    }
}

class Zel32HugeRecords : public testing::TestWithParam<HugeRecordCase>
{
};

// A record that arrives shows the text of its first MiB; one that does not leaves the text
// before it. Wine passes only about 2 MB between processes: it drops a larger record (the
// send times out) or ends the sender, and neither may touch zel32. The sender of the largest
// count is ended by the server: it cannot write its reply into the sender thread's pipe
// ("Protocol error: ... reply write: Resource temporarily unavailable") and ends that thread
// with status 1. The cases after it rely on the server going on, as it does.
TEST_P(Zel32HugeRecords, Zel32RunsOnAndShowsASoundText)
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

    const std::wstring shown = copy.ReceivedText();
    const std::wstring expected = status == kDelivered ? ShownText(row) : L"before";
    EXPECT_TRUE(copy.IsRunning());
    EXPECT_EQ(shown.size(), expected.size()) << "sender: " << SenderFate(status);
    EXPECT_TRUE(shown == expected) << "sender: " << SenderFate(status);
    ASSERT_TRUE(SendCopyData(copy.Window(), 5, "after"));
    EXPECT_EQ(copy.ReceivedText(), L"after");

    std::ostringstream figure;
    figure << "bytes=" << row.cbData << " text-bytes=" << row.textBytes
           << " sender=" << SenderFate(status) << " shown-characters=" << shown.size()
           << " zel32-running=" << copy.IsRunning() << " seconds=" << seconds;
    reliability::PrintFigure("zel32-huge-record", figure.str());
}

INSTANTIATE_TEST_SUITE_P(
    Records, Zel32HugeRecords,
    testing::Values(HugeRecordCase{"Text1_5MiB", 3 * kMiB / 2, 3 * kMiB / 2},
                    HugeRecordCase{"Text64MiB", 64 * kMiB, 64 * kMiB},
                    HugeRecordCase{"Text512MiB", 512 * kMiB, 512 * kMiB},
                    // The largest count a record can carry; only its first 64 MiB are text,
                    // so that the sender's pages after them cost no memory.
                    HugeRecordCase{"LargestCount", MAXDWORD, 64 * kMiB}),
    [](const testing::TestParamInfo<HugeRecordCase>& info) { return info.param.label; });

} // namespace
