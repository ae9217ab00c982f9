// CString: wide text, narrow text widened with the thread's ANSI code page, string resources.
#include "widestring.h"

#include "testids.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

struct NarrowCase
{
    const char* label;
    std::string bytes; // may hold zero bytes
    int length;        // for the bounded constructor
    std::wstring wide; // what both constructors give (the unbounded one reads to the first zero)
};

class NarrowText : public testing::TestWithParam<NarrowCase>
{
};

TEST_P(NarrowText, WidensUpToTheFirstZeroByteOrTheBound)
{
    const NarrowCase& c = GetParam();
    EXPECT_EQ(std::wstring(LPCWSTR(CString(c.bytes.c_str(), c.length))), c.wide);
    if (c.length >= static_cast<int>(c.bytes.size()))
    {
        EXPECT_EQ(std::wstring(LPCWSTR(CString(c.bytes.c_str()))), c.wide);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, NarrowText,
    testing::Values(NarrowCase{"Empty", "", 1, L""}, NarrowCase{"Ascii", "ABCdef", 7, L"ABCdef"},
                    NarrowCase{"Cp1252BeyondAscii", "\xC4\x80\xFF", 4, L"\u00C4\u20AC\u00FF"},
                    NarrowCase{"StopsAtZeroByte", std::string("ab\0cd", 5), 5, L"ab"},
                    NarrowCase{"BoundCutsText", "abcdef", 3, L"abc"},
                    NarrowCase{"ZeroBound", "abc", 0, L""},
                    NarrowCase{"NegativeBound", "abc", -1, L""}),
    [](const testing::TestParamInfo<NarrowCase>& info) { return info.param.label; });

TEST(CString, NullNarrowOrWideTextIsEmpty)
{
    EXPECT_TRUE(CString(static_cast<const char*>(nullptr)).IsEmpty());
    EXPECT_TRUE(CString(static_cast<const char*>(nullptr), 10).IsEmpty());
    EXPECT_TRUE(CString(static_cast<const wchar_t*>(nullptr)).IsEmpty());
}

// CP_THREAD_ACP follows the thread's locale, not the system's ANSI code page.
TEST(CString, NarrowTextUsesTheThreadsCodePage)
{
    const LCID previous = GetThreadLocale();
    ASSERT_TRUE(SetThreadLocale(MAKELCID(MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT), SORT_DEFAULT)));
    const CString cyrillic("\xC0\xFF");
    SetThreadLocale(previous);
    EXPECT_EQ(std::wstring(LPCWSTR(cyrillic)), L"\u0410\u044F");
}

TEST(CString, ComparesCodeUnitByCodeUnit)
{
    EXPECT_TRUE(CString(L"MySharedMemory") == CString(L"MySharedMemory"));
    EXPECT_TRUE(CString(L"MySharedMemory") != CString(L"mySharedMemory"));
    EXPECT_TRUE(CString(L"abc") != CString(L"abc "));
}

TEST(CString, LoadsStringResource)
{
    CString text(L"old");
    EXPECT_TRUE(text.LoadString(IDS_GREETING));
    EXPECT_EQ(std::wstring(LPCWSTR(text)), L"Hello from the resources");
}

TEST(CString, MissingStringResourceGivesEmptyText)
{
    CString text(L"old");
    EXPECT_FALSE(text.LoadString(IDS_MISSING));
    EXPECT_TRUE(text.IsEmpty());
}

} // namespace
