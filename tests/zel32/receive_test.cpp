// The receive rule of a WM_COPYDATA record, one table run against each receiver: zel32.exe,
// its twin on plain Win32 and the stand-in peer zel16.exe. Each reads at most cbData bytes and
// at most the record's first MiB, and stops at the first zero byte among them; what the field
// shows, and that the program keeps running. Records that only a sender in the receiver's own
// process can make (no record, a null lpData, counts beyond what Wine passes between
// processes) are the dialog's and the stand-in's own suites'.
#include "copydatareceiver.h"
#include "copydatatext.h"
#include "hugerecord.h"
#include "labelledrow.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>

namespace
{

using Kind = CopyDataReceiver::Kind;

const auto kReceivers = testing::Values(Kind::Zel32, Kind::Twin, Kind::Zel16);

std::string Letters(std::uint64_t count)
{
    const HugeRecord record(count, count);
    return std::string(record.Data(), record.Size());
}

std::wstring ShownLetters(std::uint64_t count)
{
    return ShownText(HugeRecordCase{"", count, count});
}

struct RecordCase : testsupport::LabelledRow
{
    std::string bytes;
    DWORD cbData;
    std::wstring shown;
};

class Receives : public testing::TestWithParam<std::tuple<Kind, RecordCase>>
{
protected:
    void SetUp() override
    {
        // Make only creates the object; the program runs from Start on.
        m_receiver = CopyDataReceiver::Make(std::get<0>(GetParam()));
        ASSERT_TRUE(m_receiver->Start());
    }

    std::unique_ptr<CopyDataReceiver> m_receiver;
};

// Each record follows a text, which it must replace; a text after it shows the program runs on.
TEST_P(Receives, FieldShowsWhatTheRulesGive)
{
    const RecordCase& row = std::get<1>(GetParam());
    ASSERT_TRUE(SendCopyData(m_receiver->Window(), 6, "before"));
    ASSERT_EQ(m_receiver->ShownText(), L"before");

    ASSERT_TRUE(SendCopyData(m_receiver->Window(), row.cbData, row.bytes.data()));
    const std::wstring shown = m_receiver->ShownText();
    EXPECT_EQ(shown.size(), row.shown.size());
    EXPECT_TRUE(shown == row.shown);

    ASSERT_TRUE(SendCopyData(m_receiver->Window(), 5, "after"));
    EXPECT_EQ(m_receiver->ShownText(), L"after");
    EXPECT_TRUE(m_receiver->IsRunning());
}

INSTANTIATE_TEST_SUITE_P(
    Records, Receives,
    testing::Combine(
        kReceivers,
        testing::Values(RecordCase{"Text", "hello", 5, L"hello"},
                        RecordCase{"CountedZeroAtEnd", std::string("hello\0", 6), 6, L"hello"},
                        RecordCase{"ZeroInside", std::string("ab\0cd", 5), 5, L"ab"},
                        RecordCase{"ZeroFirst", std::string("\0abc", 4), 4, L""},
                        RecordCase{"CountZero", "abc", 0, L""},
                        RecordCase{"CountShorterThanText", "abcdef", 2, L"ab"},
                        // Text up to zel32's bound, and over it: 1.5 MiB is about
                        // the most that Wine passes between processes.
                        RecordCase{"OneMebibyte", Letters(kMiB), kMiB, ShownLetters(kMiB)},
                        RecordCase{"OneByteOver", Letters(kMiB + 1), kMiB + 1, ShownLetters(kMiB)},
                        RecordCase{"HalfAMebibyteOver", Letters(3 * kMiB / 2), 3 * kMiB / 2,
                                   ShownLetters(kMiB)})),
    [](const testing::TestParamInfo<Receives::ParamType>& info) {
        return std::string(KindName(std::get<0>(info.param))) + "_" + std::get<1>(info.param).label;
    });

class ReceivesLarge : public testing::TestWithParam<Kind>
{
};

// A megabyte of random bytes without a zero but one near the end: all before it shows.
TEST_P(ReceivesLarge, RandomBlockShowsUpToItsZero)
{
    const std::unique_ptr<CopyDataReceiver> receiver = CopyDataReceiver::Make(GetParam());
    ASSERT_TRUE(receiver->Start());
    // A fixed seed gives the same block in every run, so a failure can be repeated.
    std::mt19937 generator(20240611);
    // Starting at 1 keeps zeros out of the block. The type is int because the standard
    // distribution does not accept char types.
    std::uniform_int_distribution<int> nonZero(1, 255);
    std::string block(1 << 20, '\0');
    for (char& byte : block)
        byte = static_cast<char>(nonZero(generator));
    // Of 1048576 bytes the zero stands at 1048476; the 99 bytes after it must not show.
    const size_t zeroAt = block.size() - 100;
    block[zeroAt] = '\0';

    ASSERT_TRUE(SendCopyData(receiver->Window(), static_cast<DWORD>(block.size()), block.data()));
    const std::wstring shown = receiver->ShownText();
    // The expected length comes from the conversion, since a multibyte code page can make fewer
    // characters than bytes.
    EXPECT_EQ(shown.size(), win32::FromThreadAnsi(block.substr(0, zeroAt)).size());
    // EXPECT_TRUE on the comparison, because EXPECT_EQ would print both texts, about a million
    // characters each, on a failure.
    EXPECT_TRUE(shown == win32::FromThreadAnsi(block.substr(0, zeroAt)));
    EXPECT_TRUE(receiver->IsRunning());
}

INSTANTIATE_TEST_SUITE_P(Receivers, ReceivesLarge, kReceivers,
                         [](const testing::TestParamInfo<Kind>& info)
                         { return KindName(info.param); });

} // namespace
