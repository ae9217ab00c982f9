// zel32 and the real 16-bit ZEL16 (zel16w16.exe, in Wine's 16-bit subsystem): "Send16" from a
// 32-bit and a 64-bit zel32 reaches it byte for byte, it sends its own text to ZEL32_1, and
// when it hangs, zel32 does not.
#include "bitness.h"
#include "copydatatext.h"
#include "lettertext.h"
#include "waitlimit.h"
#include "win16peer.h"
#include "win32/textconversion.h"
#include "win32/waituntil.h"
#include "zel32/resource.h"
#include "zel32copy.h"
#include "zel32start.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace
{

using win32::WaitUntil;

const DWORD kLimitMs = testsupport::kWaitLimitMs;
// Shorter than the time that zel32 waits for a target, 5 s.
const UINT kWithinSendersWaitMs = 2000;
const size_t kBound = Win16Peer::kBound;

std::string Ascii(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

// The program's window handle as a 16-bit window procedure gets it: its low word.
WORD Handle16(HWND window)
{
    return LOWORD(reinterpret_cast<UINT_PTR>(window));
}

// A record from the test, so that the next one must replace it.
testing::AssertionResult SendMarker(HWND window)
{
    if (SendCopyData(window, 1, "-"))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the marker was not taken within the limit";
}

struct TextCase
{
    const char* label;
    std::wstring text;
    std::string bytes; // the text narrowed with code page 1252
};

// One peer for the suite: the 16-bit program takes seconds to start.
class Win16Zel32 : public testing::TestWithParam<BitnessPair>
{
protected:
    static void SetUpTestSuite()
    {
        s_peer = std::make_unique<Win16Peer>();
        if (!s_peer->Start())
            s_peer.reset();
        else
            std::printf("the 16-bit ZEL16 showed its window %lu ms after its start\n",
                        s_peer->StartMilliseconds());
    }
    static void TearDownTestSuite() { s_peer.reset(); }

    void SetUp() override
    {
        ASSERT_NE(s_peer, nullptr) << "zel16w16.exe did not show its window as a 16-bit program";
        ASSERT_EQ(GetACP(), 1252u) << "the expected bytes are those of code page 1252";
    }

    static std::unique_ptr<Win16Peer> s_peer;
};

std::unique_ptr<Win16Peer> Win16Zel32::s_peer;

// The record holds the whole count and the first kBound bytes; the shown text ends at the
// first zero byte among them.
TEST_P(Win16Zel32, Send16GivesThe16BitPeerTheExactBytesUpToItsBound)
{
    Zel32Copy copy;
    ASSERT_TRUE(StartZel32(GetParam().first, copy));
    const TextCase rows[] = {
        {"Empty", L"", ""},
        {"OneCharacter", L"x", "x"},
        {"Ascii", L"Hello, 16-bit peer & all", "Hello, 16-bit peer & all"},
        {"Letters511", LetterText(511), Ascii(LetterText(511))},
        {"Letters600", LetterText(600), Ascii(LetterText(600))},
        // Omega has a best fit, O; the ideograph has none and becomes '?'.
        {"AboveU00FF", L"Gr\u00fc\u00dfe \u20ac \u03a9 \u6f22",
         "Gr\xfc\xdf"
         "e \x80 O ?"},
        {"BeyondTheBound", LetterText(kBound + 1), Ascii(LetterText(kBound + 1))},
    };
    for (const TextCase& row : rows)
    {
        SCOPED_TRACE(row.label);
        ASSERT_TRUE(SendMarker(s_peer->Window()));
        ASSERT_TRUE(copy.SetEditText(row.text));
        copy.Click(IDC_SEND16);
        const std::string kept = row.bytes.substr(0, kBound);
        const std::wstring expected =
            Win16Record(0, static_cast<DWORD>(row.bytes.size()), Handle16(copy.Window()), kept);
        EXPECT_TRUE(WaitUntil([&] { return s_peer->Record() == expected; }, kLimitMs))
            << "recorded: " << win32::ToUtf8(s_peer->Record()).substr(0, 200);
        EXPECT_EQ(s_peer->ShownText(), win32::FromThreadAnsi(kept));
    }
}

// The 16-bit sender's record reaches zel32 mapped back: zel32 shows the edit's text, at most
// kBound characters of it.
TEST_P(Win16Zel32, The16BitPeerSendsItsTextToZel32)
{
    ASSERT_TRUE(s_peer->SetEditText(L"nobody there"));
    s_peer->ClickSend();
    EXPECT_TRUE(
        WaitUntil([] { return s_peer->Status() == L"No window titled ZEL32_1."; }, kLimitMs))
        << win32::ToUtf8(s_peer->Status());

    Zel32Copy copy;
    ASSERT_TRUE(StartZel32(GetParam().first, copy));
    ASSERT_EQ(copy.Title(), L"ZEL32_1");
    const std::wstring letters = LetterText(kBound + 1);
    const struct
    {
        const char* label;
        std::wstring text;
        std::wstring shown;
    } rows[] = {
        {"Ascii", L"Hello from the 16-bit side", L"Hello from the 16-bit side"},
        {"AnsiBeyondAscii", L"Gr\u00fc\u00dfe, caf\u00e9: 5 \u20ac",
         L"Gr\u00fc\u00dfe, caf\u00e9: 5 \u20ac"},
        {"Empty", L"", L""},
        {"Letters600", LetterText(600), LetterText(600)},
        {"BeyondTheBound", letters, letters.substr(0, kBound)},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.label);
        ASSERT_TRUE(SendMarker(copy.Window()));
        ASSERT_TRUE(s_peer->SetEditText(row.text));
        s_peer->ClickSend();
        EXPECT_TRUE(WaitUntil([&] { return copy.ReceivedText() == row.shown; }, kLimitMs))
            << win32::ToUtf8(copy.ReceivedText()).substr(0, 200);
        EXPECT_EQ(s_peer->Status(), L"Sent to ZEL32_1.");
    }
}

INSTANTIATE_TEST_SUITE_P(Bitness, Win16Zel32,
                         testing::Values(BitnessPair{"From32", Bitness::k32, Bitness::k32},
                                         BitnessPair{"From64", Bitness::k64, Bitness::k32}),
                         BitnessPairName);

// Records of the test's own making: what no zel32 sends.
TEST_F(Win16Zel32, RecordOfAnySenderIsTakenWithinItsCount)
{
    const struct
    {
        const char* label;
        ULONG_PTR dwData;
        DWORD cbData;
        const char* data;
        std::wstring record;
        std::wstring shown;
    } rows[] = {
        // The system hands on a record without data with a count of 0.
        {"NullData", 0, 5, nullptr, Win16NullDataRecord(0, 0, 0), L""},
        {"CountZero", 0, 0, "abc", Win16Record(0, 0, 0, ""), L""},
        {"ZeroByteInside", 0, 5, "ab\0cd", Win16Record(0, 5, 0, std::string("ab\0cd", 5)), L"ab"},
        {"CountOfAPart", 0, 3, "abcdef", Win16Record(0, 3, 0, "abc"), L"abc"},
        {"LargestDwData", 0xFFFFFFFF, 1, "z", Win16Record(0xFFFFFFFF, 1, 0, "z"), L"z"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.label);
        ASSERT_TRUE(SendMarker(s_peer->Window()));
        COPYDATASTRUCT record{row.dwData, row.cbData, const_cast<char*>(row.data)};
        ASSERT_TRUE(SendCopyDataRecord(s_peer->Window(), record));
        EXPECT_EQ(s_peer->Record(), row.record);
        EXPECT_EQ(s_peer->ShownText(), row.shown);
    }
}

class Win16Hung : public testing::TestWithParam<BitnessPair>
{
};

// With --hang the program records the message and then takes no more: zel32's send gives up
// at its limit, and meanwhile zel32 still handles what is sent to it.
TEST_P(Win16Hung, HungPeerDoesNotFreezeZel32)
{
    Win16Peer peer;
    ASSERT_TRUE(peer.Start({L"--hang"})) << "zel16w16.exe did not show its window";
    Zel32Copy copy;
    ASSERT_TRUE(StartZel32(GetParam().first, copy));
    ASSERT_TRUE(copy.SetEditText(L"abc"));
    const ULONGLONG clicked = GetTickCount64();
    copy.Click(IDC_SEND16);
    const std::wstring expected = Win16Record(0, 3, Handle16(copy.Window()), "abc");
    ASSERT_TRUE(WaitUntil([&] { return peer.Record() == expected; }, kLimitMs))
        << win32::ToUtf8(peer.Record());
    const ULONGLONG received = GetTickCount64();

    EXPECT_TRUE(SendCopyData(copy.Window(), 6, "during", kWithinSendersWaitMs));
    const ULONGLONG answered = GetTickCount64();
    EXPECT_EQ(copy.ReceivedText(), L"during");
    // A posted key is read only once the send has given up; the peer still hangs then.
    PostMessageW(copy.Control(IDC_EDIT_SEND), WM_CHAR, L'x', 1);
    EXPECT_TRUE(
        WaitUntil([&] { return copy.EditText().find(L'x') != std::wstring::npos; }, kLimitMs))
        << "the dialog is still held by its send";
    const ULONGLONG gaveUp = GetTickCount64();
    EXPECT_FALSE(peer.IsResponsive()) << "the peer answered: the test proves nothing";
    std::printf("hung 16-bit peer: received %llu ms after the click; zel32 answered a send "
                "%llu ms after that; its own send gave up %llu ms after the click\n",
                received - clicked, answered - received, gaveUp - clicked);
}

INSTANTIATE_TEST_SUITE_P(Bitness, Win16Hung,
                         testing::Values(BitnessPair{"From32", Bitness::k32, Bitness::k32},
                                         BitnessPair{"From64", Bitness::k64, Bitness::k32}),
                         BitnessPairName);

} // namespace
