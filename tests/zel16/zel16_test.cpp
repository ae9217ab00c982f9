// The stand-in peer zel16: what it records and shows of each WM_COPYDATA, its options.
#include "zel16peer.h"
#include "win32/executablefolder.h"

#include "childprocess.h"
#include "namedevent.h"
#include "waitlimit.h"
#include "labelledrow.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace
{

using testsupport::NamedEvent;
using testsupport::RoleArgs;
using testsupport::UniqueName;
using win32::BesideExecutable;
using win32::ChildProcess;

// Runs zel16.exe as a process of its own, sends it WM_COPYDATA and compares its record file and
// its window's text with what was sent. StartPeer comes first in each fixture test, because the
// window that SendRecord needs exists only after it. A send that succeeds returns after the peer
// has handled the message, so the record can be read straight away without polling. The options
// table goes another way: it starts the program directly and checks only the exit status.
const DWORD kSendLimitMs = testsupport::kWaitLimitMs;
// Stands where a sender's window handle would go. A fixed number lets the expected lines be
// literals, while a real handle would differ from run to run.
const WPARAM kSender = 0x1234;

// Sends one record and returns the message's result; false when the send itself fails.
bool SendRecord(HWND window, ULONG_PTR dwData, DWORD cbData, const void* lpData,
                DWORD limitMs = kSendLimitMs)
{
    // lpData is declared non-const, hence the cast. The system hands the other process a copy of
    // the bytes, so the caller's buffer is not written to.
    COPYDATASTRUCT record{dwData, cbData, const_cast<void*>(lpData)};
    DWORD_PTR result = 0;
    // The first test says that the window answered within limitMs, the second that it answered
    // TRUE. The order matters: result means something only when the send went through.
    return SendMessageTimeoutW(window, WM_COPYDATA, kSender, reinterpret_cast<LPARAM>(&record),
                               SMTO_NORMAL, limitMs, &result) != 0 &&
           result == TRUE;
}

bool SendText(HWND window, const std::string& text)
{
    // size() leaves out the terminating zero, so "before" goes out with a count of 6 and the peer
    // has to end the text by the count.
    return SendRecord(window, 0, static_cast<DWORD>(text.size()), text.data());
}

class Zel16Test : public testing::Test
{
protected:
    void StartPeer(RoleArgs args = {})
    {
        std::wstring title = UniqueName(L"ZEL16test");
        // The title given to the peer here and the one searched for below must be the same, or
        // Start finds no window and returns false.
        args.insert(args.end(), {L"--title", title});
        ASSERT_TRUE(m_peer.Start(args, title));
    }

    // googletest builds a new fixture for each test, so each one begins with an empty record and
    // its peer is killed at the end.
    Zel16Peer m_peer;
};

struct RecordCase : testsupport::LabelledRow
{
    ULONG_PTR dwData;
    std::string bytes;
    bool nullData;
    DWORD cbData;
    std::string line;
    std::wstring shown;
};

class Zel16RecordTest : public Zel16Test, public testing::WithParamInterface<RecordCase>
{
};

// Each row follows a first text, so the row's message must replace what is shown.
TEST_P(Zel16RecordTest, RecordsTheMessageAndShowsItsText)
{
    const RecordCase& row = GetParam();
    StartPeer();
    ASSERT_TRUE(SendText(m_peer.Window(), "before"));
    // data() of an empty string is not null, so "Empty" and "NullDataWithSize" really send
    // different pointers and expect "bytes=" and "bytes=null".
    ASSERT_TRUE(SendRecord(m_peer.Window(), row.dwData, row.cbData,
                           row.nullData ? nullptr : row.bytes.data()));

    std::vector<std::string> lines = m_peer.RecordLines();
    ASSERT_EQ(lines.size(), 2u);
    // The first line must still be there after the second message, which shows that the record
    // grows and is not overwritten.
    EXPECT_EQ(lines[0], "dwData=0 cbData=6 wParam=0x1234 bytes=6265666f7265");
    EXPECT_EQ(lines[1], row.line);
    EXPECT_EQ(m_peer.ShownText(), row.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Records, Zel16RecordTest,
    testing::Values(RecordCase{"Text", 0, "hello", false, 5,
                               "dwData=0 cbData=5 wParam=0x1234 bytes=68656c6c6f", L"hello"},
                    RecordCase{"Empty", 0, "", false, 0,
                               "dwData=0 cbData=0 wParam=0x1234 bytes=", L""},
                    RecordCase{"ZeroInside", 0, std::string("ab\0cd", 5), false, 5,
                               "dwData=0 cbData=5 wParam=0x1234 bytes=6162006364", L"ab"},
                    RecordCase{"CountedZeroAtEnd", 0, std::string("abc\0", 4), false, 4,
                               "dwData=0 cbData=4 wParam=0x1234 bytes=61626300", L"abc"},
                    RecordCase{"CountShorterThanText", 0, "abcdef", false, 2,
                               "dwData=0 cbData=2 wParam=0x1234 bytes=6162", L"ab"},
                    // Between processes the platform delivers a null lpData with a count of 0.
                    RecordCase{"NullDataWithSize", 0, "", true, 4,
                               "dwData=0 cbData=0 wParam=0x1234 bytes=null", L""},
                    RecordCase{"OtherDwData", 7, "x", false, 1,
                               "dwData=7 cbData=1 wParam=0x1234 bytes=78", L"x"}),
    testsupport::RowLabel());

TEST_F(Zel16Test, RecordsALargeBlockWhole)
{
    StartPeer();
    std::string block(100000, '\0');
    std::string hex;
    for (size_t i = 0; i < block.size(); ++i)
    {
        unsigned char byte = static_cast<unsigned char>('a' + i % 26);
        block[i] = static_cast<char>(byte);
        // High digit first: 'a' is 0x61 and adds "61". The whole block gives 200000 digits, so a
        // record cut at some buffer size would not match.
        hex += "0123456789abcdef"[byte >> 4];
        hex += "0123456789abcdef"[byte & 0x0F];
    }
    ASSERT_TRUE(SendText(m_peer.Window(), block));

    std::vector<std::string> lines = m_peer.RecordLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "dwData=0 cbData=100000 wParam=0x1234 bytes=" + hex);
}

// Any process can write the slot; the peer must neither take the value for its object nor
// mind that it changed.
TEST_F(Zel16Test, ForeignValueInItsUserDataSlotChangesNothing)
{
    StartPeer();
    const LONG_PTR foreign = 0x12345670;
    SetWindowLongPtrW(m_peer.Window(), GWLP_USERDATA, foreign);
    // SetWindowLongPtrW returns the previous value, and 0 can mean either that or a failure, so
    // the write is proved by reading it back.
    ASSERT_EQ(GetWindowLongPtrW(m_peer.Window(), GWLP_USERDATA), foreign)
        << "the write did not take";

    ASSERT_TRUE(SendText(m_peer.Window(), "still here"));
    const std::vector<std::string> lines = m_peer.RecordLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "dwData=0 cbData=10 wParam=0x1234 bytes=7374696c6c2068657265");
    EXPECT_EQ(m_peer.ShownText(), L"still here");
    EXPECT_TRUE(m_peer.IsRunning());
}

// The peer holds "a" until released, so "b" cannot be answered within its limit however fast
// or slow the machine is; once released it answers "a" and the messages after it. Whether the
// timed-out "b" is still delivered later is the platform's affair.
TEST_F(Zel16Test, HeldPeerHoldsTheSenderThenAnswers)
{
    NamedEvent release(UniqueName(L"zel16release"));
    NamedEvent holding(UniqueName(L"zel16holding"));
    ASSERT_TRUE(release.IsOpen() && holding.IsOpen());
    StartPeer({L"--hold-until", release.Name(), L"--holding-event", holding.Name()});

    bool firstAnswered = false;
    std::thread first([&] { firstAnswered = SendRecord(m_peer.Window(), 0, 1, "a"); });
    const bool held = holding.WaitFor(kSendLimitMs);
    SetLastError(0xdeadbeef);
    const bool secondAnswered = held && SendRecord(m_peer.Window(), 0, 1, "b", 200);
    const DWORD secondError = GetLastError();
    release.Set();
    first.join();

    ASSERT_TRUE(held) << "the peer did not take the first message";
    EXPECT_FALSE(secondAnswered);
    EXPECT_EQ(secondError, static_cast<DWORD>(ERROR_TIMEOUT));
    EXPECT_TRUE(firstAnswered);
    EXPECT_TRUE(SendRecord(m_peer.Window(), 0, 1, "c"));
    std::vector<std::string> lines = m_peer.RecordLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front(), "dwData=0 cbData=1 wParam=0x1234 bytes=61");
    EXPECT_EQ(lines.back(), "dwData=0 cbData=1 wParam=0x1234 bytes=63");
}

TEST_F(Zel16Test, EndsWhenItsWindowIsClosed)
{
    StartPeer();
    PostMessageW(m_peer.Window(), WM_CLOSE, 0, 0);
    EXPECT_EQ(m_peer.Process().Wait(kSendLimitMs), 0u);
}

struct OptionsCase : testsupport::LabelledRow
{
    RoleArgs args;
    DWORD exitCode;
};

class Zel16OptionsTest : public testing::TestWithParam<OptionsCase>
{
};

// Each of these ends at once, before any window is made.
TEST_P(Zel16OptionsTest, EndsWithItsStatus)
{
    const OptionsCase& row = GetParam();
    // Zel16Peer is no use here: its Start waits for readiness and a window, and these runs have
    // neither.
    ChildProcess peer = ChildProcess::Start(BesideExecutable(L"zel16.exe"), row.args);
    ASSERT_TRUE(peer.IsStarted());
    EXPECT_EQ(peer.Wait(kSendLimitMs), row.exitCode);
}

INSTANTIATE_TEST_SUITE_P(
    Options, Zel16OptionsTest,
    testing::Values(OptionsCase{"Help", {L"--help"}, 0},
                    OptionsCase{"UnknownOption", {L"--bogus"}, 2},
                    OptionsCase{"MissingValue", {L"--title"}, 2},
                    OptionsCase{"RecordInMissingFolder",
                                {L"--record", L"C:\\no-such-folder-zel16\\record.txt"},
                                1}),
    testsupport::RowLabel());

} // namespace
