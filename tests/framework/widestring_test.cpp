// CString: wide text, narrow text widened with the thread's ANSI code page, string resources.
#include "widestring.h"

#include "testids.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <type_traits>
#include <utility>

namespace
{

// Pins down the behaviour of CString, partly at compile time and partly at run time. Static
// assertions fix which uses of narrow text may compile, tables of cases drive the narrow
// constructors and the pair GetBuffer and ReleaseBuffer, and single tests cover comparison,
// resources, copying and appending. Text read back through LPCWSTR into a std::wstring ends at the
// first zero, so an embedded zero has to be checked by length or comparison instead. This primary
// template is the answer when a comparison with a narrow literal does not compile.
template <class Text, class = void> struct ComparesWithNarrowText : std::false_type
{
};
// Chosen only if the != expression is well formed; otherwise substitution fails without an error
// and the false primary template remains.
template <class Text>
struct ComparesWithNarrowText<Text, std::void_t<decltype(std::declval<const Text&>() != "abc")>>
    : std::true_type
{
};

// Narrow text is widened through a code page only where the code asks for it by name.
static_assert(std::is_constructible_v<CString, const char*>);
// The constructor has to be explicit: an implicit one would let narrow text slip into any CString
// parameter.
static_assert(!std::is_convertible_v<const char*, CString>);
static_assert(!std::is_assignable_v<CString&, const char*>);
static_assert(!ComparesWithNarrowText<CString>::value);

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
    // The unbounded constructor can give the same text only if the bound cuts nothing off:
    // "abcdef" with bound 3 is left out here, as it would give all six characters.
    if (c.length >= static_cast<int>(c.bytes.size()))
    {
        EXPECT_EQ(std::wstring(LPCWSTR(CString(c.bytes.c_str()))), c.wide);
    }
}

// In code page 1252 the byte 0x80 is the euro sign, U+20AC, while 0xC4 and 0xFF keep their values.
// The bound 7 for "ABCdef" takes in the terminating zero, which must not become part of the text.
// The zero-byte case gives std::string its size, since a bare literal would end at "ab".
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
    // The casts pick the overload; a bare nullptr would fit both pointer types.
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
    // Restored before the check, so that later tests do not run with the Russian locale. The text
    // was already widened on construction: in code page 1251, 0xC0 is U+0410 and 0xFF is U+044F.
    SetThreadLocale(previous);
    EXPECT_EQ(std::wstring(LPCWSTR(cyrillic)), L"\u0410\u044F");
}

TEST(CString, ComparesCodeUnitByCodeUnit)
{
    EXPECT_TRUE(CString(L"MySharedMemory") == CString(L"MySharedMemory"));
    EXPECT_TRUE(CString(L"MySharedMemory") != CString(L"mySharedMemory"));
    EXPECT_TRUE(CString(L"abc") != CString(L"abc "));
}

TEST(CString, ComparesWithWideTextCodeUnitByCodeUnit)
{
    const CString text(L"abc");
    EXPECT_TRUE(text == L"abc");
    EXPECT_TRUE(L"abc" == text);
    EXPECT_TRUE(text != L"abc ");
    EXPECT_TRUE(text != L"ab");
    EXPECT_TRUE(L"abd" != text);
    // The left side has three code units, so a comparison that stopped at the zero would wrongly
    // find them equal.
    EXPECT_TRUE(CString(L"a\0b", 3) != L"a");
    // A null pointer compares as empty text.
    EXPECT_TRUE(CString() == static_cast<const wchar_t*>(nullptr));
    EXPECT_TRUE(text != static_cast<const wchar_t*>(nullptr));
}

TEST(CString, LoadsStringResource)
{
    CString text(L"old");
    EXPECT_TRUE(text.LoadString(IDS_GREETING));
    EXPECT_EQ(std::wstring(LPCWSTR(text)), L"Hello from the resources");
}

TEST(CString, MissingStringResourceGivesEmptyText)
{
    // Starts with text to show that a failed load clears it and does not leave the old value.
    CString text(L"old");
    EXPECT_FALSE(text.LoadString(IDS_MISSING));
    EXPECT_TRUE(text.IsEmpty());
}

TEST(CString, WideTextWithALengthTakesThatManyCharacters)
{
    EXPECT_EQ(std::wstring(LPCWSTR(CString(L"lumora.exe", 6))), L"lumora");
    const CString withZero(L"a\0b", 3);
    EXPECT_EQ(withZero.GetLength(), 3);
    EXPECT_TRUE(CString(L"abc", 0).IsEmpty());
    EXPECT_TRUE(CString(L"abc", -1).IsEmpty());
    EXPECT_TRUE(CString(static_cast<const wchar_t*>(nullptr), 3).IsEmpty());
}

// The text is held in a buffer of the string's own: each copy must own its characters.
TEST(CString, CopiesAndMovesOwnTheirText)
{
    CString original(L"first");
    CString copy(original);
    CString assigned;
    assigned = original;
    original = L"changed, and longer than before";
    EXPECT_EQ(std::wstring(LPCWSTR(copy)), L"first");
    EXPECT_EQ(std::wstring(LPCWSTR(assigned)), L"first");

    CString moved(std::move(copy));
    EXPECT_EQ(std::wstring(LPCWSTR(moved)), L"first");
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_EQ(std::wstring(LPCWSTR(copy)), L"");

    const CString& same = moved;
    moved = same;
    EXPECT_EQ(std::wstring(LPCWSTR(moved)), L"first");
    CString& itself = moved;
    moved = std::move(itself);
    EXPECT_EQ(std::wstring(LPCWSTR(moved)), L"first");
}

TEST(CString, AppendsAcrossItsRoomAndToItself)
{
    CString text(L"ab");
    text += CString(L"cd");
    text += L"ef";
    EXPECT_EQ(std::wstring(LPCWSTR(text)), L"abcdef");
    // The source lies in the very buffer that may have to grow, so its characters must survive the
    // growth: 6 become 12.
    text += text;
    EXPECT_EQ(std::wstring(LPCWSTR(text)), L"abcdefabcdef");
    EXPECT_EQ(std::wstring(LPCWSTR(CString(L"x") + CString(L"y"))), L"xy");
    text.Empty();
    text += L"z";
    EXPECT_EQ(std::wstring(LPCWSTR(text)), L"z");
}

TEST(CString, AppendingNothingKeepsTheText)
{
    CString text(L"ab");
    text += CString();
    text += L"";
    text += static_cast<const wchar_t*>(nullptr);
    EXPECT_EQ(std::wstring(LPCWSTR(text)), L"ab");
    CString empty;
    empty += CString();
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(std::wstring(LPCWSTR(empty)), L"");
}

struct BufferCase
{
    const char* label;
    const wchar_t* before;
    int room;            // asked of GetBuffer
    const wchar_t* put;  // written at the buffer's start, with its null
    int released;        // given to ReleaseBuffer
    const wchar_t* text; // the text afterwards
};

class BufferText : public testing::TestWithParam<BufferCase>
{
};

TEST_P(BufferText, ReleaseTakesTheGivenLengthBoundedByTheRoom)
{
    const BufferCase& c = GetParam();
    CString text(c.before);
    LPWSTR buffer = text.GetBuffer(c.room);
    ASSERT_NE(buffer, nullptr);
    // The old text is still there in full, even when less room is asked for than it needs:
    // "abcdef" with room 2.
    EXPECT_EQ(std::wstring(buffer), c.before);
    // Copies the null as well, so each case's text must fit the room: ten digits fill a room of 10
    // exactly.
    wcscpy(buffer, c.put);
    text.ReleaseBuffer(c.released);
    EXPECT_EQ(std::wstring(LPCWSTR(text)), c.text);
    EXPECT_EQ(text.GetLength(), static_cast<int>(wcslen(c.text)));
}

// A release of 50 in a room of 3 is cut to 3, and -1 measures the text up to its null.
INSTANTIATE_TEST_SUITE_P(
    Table, BufferText,
    testing::Values(BufferCase{"GivenLength", L"", 10, L"0123456789", 4, L"0123"},
                    BufferCase{"UpToTheNull", L"", 10, L"0123", -1, L"0123"},
                    BufferCase{"LengthBeyondRoom", L"", 3, L"012", 50, L"012"},
                    BufferCase{"KeepsTextWhenRoomIsSmaller", L"abcdef", 2, L"ab", -1, L"ab"},
                    BufferCase{"ZeroRoom", L"", 0, L"", -1, L""}),
    [](const testing::TestParamInfo<BufferCase>& info) { return info.param.label; });

} // namespace
