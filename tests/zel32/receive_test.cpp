// zel32.exe receiving records that the test sends: what its field shows, and that it keeps
// running.
#include "copydatatext.h"
#include "zel32copy.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace
{

struct RecordCase
{
    const char* label;
    std::string bytes;
    DWORD cbData;
    std::wstring shown;
};

std::ostream& operator<<(std::ostream& out, const RecordCase& row)
{
    return out << row.label;
}

class Zel32Receives : public testing::TestWithParam<RecordCase>
{
protected:
    void SetUp() override { ASSERT_TRUE(m_copy.Start()); }

    Zel32Copy m_copy;
};

// Each record follows a text, which it must replace; a text after it shows the program runs on.
TEST_P(Zel32Receives, FieldShowsWhatTheRulesGive)
{
    const RecordCase& row = GetParam();
    ASSERT_TRUE(SendCopyData(m_copy.Window(), 6, "before"));
    ASSERT_EQ(m_copy.ReceivedText(), L"before");

    ASSERT_TRUE(SendCopyData(m_copy.Window(), row.cbData, row.bytes.data()));
    EXPECT_EQ(m_copy.ReceivedText(), row.shown);

    ASSERT_TRUE(SendCopyData(m_copy.Window(), 5, "after"));
    EXPECT_EQ(m_copy.ReceivedText(), L"after");
    EXPECT_TRUE(m_copy.IsRunning());
}

INSTANTIATE_TEST_SUITE_P(
    Records, Zel32Receives,
    testing::Values(RecordCase{"Text", "hello", 5, L"hello"},
                    RecordCase{"CountedZeroAtEnd", std::string("hello\0", 6), 6, L"hello"},
                    RecordCase{"ZeroInside", std::string("ab\0cd", 5), 5, L"ab"},
                    RecordCase{"ZeroFirst", std::string("\0abc", 4), 4, L""},
                    RecordCase{"CountZero", "abc", 0, L""},
                    RecordCase{"CountShorterThanText", "abcdef", 2, L"ab"}),
    [](const testing::TestParamInfo<RecordCase>& info) { return info.param.label; });

// A megabyte of random bytes without a zero but one near the end: all before it shows.
TEST_F(Zel32Receives, LargeRandomBlockShowsUpToItsZero)
{
    std::mt19937 generator(20240611);
    std::uniform_int_distribution<int> nonZero(1, 255);
    std::string block(1 << 20, '\0');
    for (char& byte : block)
        byte = static_cast<char>(nonZero(generator));
    const size_t zeroAt = block.size() - 100;
    block[zeroAt] = '\0';

    ASSERT_TRUE(SendCopyData(m_copy.Window(), static_cast<DWORD>(block.size()), block.data()));
    const std::wstring shown = m_copy.ReceivedText();
    EXPECT_EQ(shown.size(), win32::FromThreadAnsi(block.substr(0, zeroAt)).size());
    EXPECT_TRUE(shown == win32::FromThreadAnsi(block.substr(0, zeroAt)));
    EXPECT_TRUE(m_copy.IsRunning());
}

} // namespace
