// CString and texts longer than an int can count: refused with std::bad_alloc, as an allocation
// that large would be, before anything is allocated or changed. Only a 64-bit process can hold
// such a text; each case holds 2 GiB, and a 32-bit build has none.
#include "widestring.h"

#include "labelledrow.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <cwchar>
#include <new>
#include <string>

namespace
{

#ifndef _WIN64

TEST(HugeText, NeedsA64BitProcess)
{
    GTEST_SKIP() << "a 32-bit process cannot hold the text";
}

#else

// The most units a CString holds.
constexpr int kLongest = INT_MAX - 1;
// A string of this many units appended to itself would hold INT_MAX + 1.
constexpr int kHalfOfTooLong = 1 << 30;

// Each unit of the huge wide texts is made of two equal bytes, so that they are written and
// compared a byte block at a time: a loop over 2^30 units takes seconds in a Debug build.
constexpr unsigned char kUnitByte = 0x61;
constexpr wchar_t kUnit = 0x6161;

CString UnitsOf(int length)
{
    CString text;
    memset(text.GetBuffer(length), kUnitByte, static_cast<size_t>(length) * sizeof(wchar_t));
    text.ReleaseBuffer(length);
    return text;
}

// Whether `text` is `length` units kUnit: every unit equals the one after it, and the first is
// kUnit.
bool IsUnitsOf(const CString& text, int length)
{
    const wchar_t* units = text;
    return text.GetLength() == length && units[0] == kUnit && units[length] == L'\0' &&
           memcmp(units, units + 1, static_cast<size_t>(length - 1) * sizeof(wchar_t)) == 0;
}

TEST(HugeText, NarrowTextLongerThanTheLongestThrows)
{
    const std::string text(static_cast<size_t>(kLongest) + 1, 'a');
    EXPECT_THROW(CString{text.c_str()}, std::bad_alloc);
}

struct AppendCase : testsupport::LabelledRow
{
    void (*append)(CString& text);
};

class OverlongAppend : public testing::TestWithParam<AppendCase>
{
};

TEST_P(OverlongAppend, ThrowsAndLeavesTheTextAsItWas)
{
    CString text = UnitsOf(kHalfOfTooLong);
    EXPECT_THROW(GetParam().append(text), std::bad_alloc);
    EXPECT_TRUE(IsUnitsOf(text, kHalfOfTooLong)) << "length " << text.GetLength();
}

INSTANTIATE_TEST_SUITE_P(Table, OverlongAppend,
                         testing::Values(AppendCase{"Itself", [](CString& text) { text += text; }},
                                         AppendCase{"ItsOwnWideText", [](CString& text)
                                                    { text += static_cast<LPCWSTR>(text); }},
                                         // The sum is the first length over the longest.
                                         AppendCase{"ItsTextButTheFirstUnit", [](CString& text)
                                                    { text += static_cast<LPCWSTR>(text) + 1; }}),
                         testsupport::RowLabel());

#endif

} // namespace
