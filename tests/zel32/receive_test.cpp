// zel32.exe, and its stand-in peer zel16.exe, receiving records that the test sends: what the
// field shows, and that the program keeps running.
#include "copydatareceiver.h"
#include "copydatatext.h"
#include "labelledrow.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>

namespace
{

using Kind = CopyDataReceiver::Kind;

const auto kReceivers = testing::Values(Kind::Zel32, Kind::Zel16);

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
    EXPECT_EQ(m_receiver->ShownText(), row.shown);

    ASSERT_TRUE(SendCopyData(m_receiver->Window(), 5, "after"));
    EXPECT_EQ(m_receiver->ShownText(), L"after");
    EXPECT_TRUE(m_receiver->IsRunning());
}

INSTANTIATE_TEST_SUITE_P(
    Records, Receives,
    testing::Combine(kReceivers,
                     testing::Values(RecordCase{"Text", "hello", 5, L"hello"},
                                     RecordCase{"CountedZeroAtEnd", std::string("hello\0", 6), 6,
                                                L"hello"},
                                     RecordCase{"ZeroInside", std::string("ab\0cd", 5), 5, L"ab"},
                                     RecordCase{"ZeroFirst", std::string("\0abc", 4), 4, L""},
                                     RecordCase{"CountZero", "abc", 0, L""},
                                     RecordCase{"CountShorterThanText", "abcdef", 2, L"ab"})),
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
    std::mt19937 generator(20240611);
    std::uniform_int_distribution<int> nonZero(1, 255);
    std::string block(1 << 20, '\0');
    for (char& byte : block)
        byte = static_cast<char>(nonZero(generator));
    const size_t zeroAt = block.size() - 100;
    block[zeroAt] = '\0';

    ASSERT_TRUE(SendCopyData(receiver->Window(), static_cast<DWORD>(block.size()), block.data()));
    const std::wstring shown = receiver->ShownText();
    EXPECT_EQ(shown.size(), win32::FromThreadAnsi(block.substr(0, zeroAt)).size());
    EXPECT_TRUE(shown == win32::FromThreadAnsi(block.substr(0, zeroAt)));
    EXPECT_TRUE(receiver->IsRunning());
}

INSTANTIATE_TEST_SUITE_P(Receivers, ReceivesLarge, kReceivers,
                         [](const testing::TestParamInfo<Kind>& info)
                         { return KindName(info.param); });

} // namespace
