// TConvert: the narrow copy of wide text that the shared region stores.
#include "tconvert.h"
#include "labelledrow.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

struct ConvertCase : testsupport::LabelledRow
{
    std::wstring wide;
    std::string narrow; // expected bytes, without the final zero byte
};

class TConvertCases : public testing::TestWithParam<ConvertCase>
{
};

TEST_P(TConvertCases, CopiesOneBytePerUnitAndEndsWithZero)
{
    const ConvertCase& c = GetParam();
    TConvert txt(c.wide.c_str(), TRUE);
    const char* narrow = txt;
    ASSERT_NE(narrow, nullptr);
    // The length is given explicitly, so a zero byte written too early shows as a difference
    // instead of shortening the text.
    EXPECT_EQ(std::string(narrow, c.wide.size()), c.narrow);
    EXPECT_EQ(narrow[c.wide.size()], '\0');
}

std::string Latin1Bytes()
{
    std::string bytes;
    // An int counter can pass FF and end the loop; an unsigned char would wrap to 0.
    for (int b = 0x80; b <= 0xFF; ++b)
        bytes += static_cast<char>(b);
    return bytes;
}

std::wstring Latin1Text()
{
    std::wstring text;
    for (wchar_t ch = 0x80; ch <= 0xFF; ++ch)
        text += ch;
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TConvertCases,
    testing::Values(ConvertCase{"Empty", L"", ""}, ConvertCase{"Ascii", L"ABCdef", "ABCdef"},
                    ConvertCase{"FullRegion511", std::wstring(511, L'x'), std::string(511, 'x')},
                    ConvertCase{"Latin1", Latin1Text(), Latin1Bytes()},
                    ConvertCase{"AboveFF", L"a\u0100b\u20ACc\uFFFF", "a?b?c?"},
                    ConvertCase{"SurrogatePair", L"x\U0001F600y", "x??y"}),
    testsupport::RowLabel());

TEST(TConvert, BufferWithoutOwnershipStaysValidAfterTheConverter)
{
    const char* narrow = nullptr;
    {
        TConvert txt(L"kept", FALSE);
        narrow = txt;
    }
    EXPECT_STREQ(narrow, "kept");
    // With FALSE the converter leaves the array to its caller, who must free it with delete[].
    delete[] narrow;
}

// Debug builds check the precondition with the C run time's assertion, naming the expression.
TEST(TConvertDeathTest, NullTextFailsTheDebugAssertion)
{
#ifdef NDEBUG
    GTEST_SKIP() << "a release build has no debug assertion; the Debug tree checks it";
#else
    EXPECT_DEATH({ TConvert txt(nullptr, TRUE); }, "wszText");
#endif
}

} // namespace
