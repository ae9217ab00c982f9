// zel32.exe sending: two copies exchanging texts, a missing target, the stand-in peer
// receiving "Send16", and a peer that never answers.
#include "copydatatext.h"
#include "namedevent.h"
#include "zel32/resource.h"
#include "send16record.h"
#include "win32/waituntil.h"
#include "windowtext.h"
#include "zel16peer.h"
#include "zel32copy.h"
#include "labelledrow.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using win32::WaitUntil;

const DWORD kLimitMs = Zel32Copy::kLimitMs;
// Shorter than the time that a sender waits for a target, 5 s.
const UINT kWithinSendersWaitMs = 2000;
// The id that a message box gives its text.
const int kMessageBoxTextId = 0xFFFF;

class Zel32Pair : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_first.Start());
        ASSERT_TRUE(m_second.Start());
        ASSERT_EQ(m_first.Title(), L"ZEL32_1");
        ASSERT_EQ(m_second.Title(), L"ZEL32_2");
    }

    Zel32Copy m_first;
    Zel32Copy m_second;
};

struct ExchangeCase : testsupport::LabelledRow
{
    std::wstring text;
    std::wstring shown; // what arrives through code page 1252
};

class Zel32Exchange : public Zel32Pair, public testing::WithParamInterface<ExchangeCase>
{
};

// Both fields hold a first text, so that each send must replace it.
TEST_P(Zel32Exchange, TextArrivesWholeInTheOtherCopyOnly)
{
    const ExchangeCase& row = GetParam();
    ASSERT_EQ(GetACP(), 1252u) << "the expected texts are those of code page 1252";
    const std::wstring& shown = row.shown;
    ASSERT_TRUE(SendBetween(m_first, m_second, L"before", L"before"));
    ASSERT_TRUE(SendBetween(m_second, m_first, L"before", L"before"));

    EXPECT_TRUE(SendBetween(m_first, m_second, row.text, shown)) << m_second.ReceivedText();
    EXPECT_EQ(m_first.ReceivedText(), L"before");
    EXPECT_EQ(m_first.EditText(), row.text);

    EXPECT_TRUE(SendBetween(m_second, m_first, row.text, shown)) << m_first.ReceivedText();
    EXPECT_EQ(m_second.ReceivedText(), shown);
    EXPECT_EQ(m_second.EditText(), row.text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Zel32Exchange,
    testing::Values(ExchangeCase{"Ascii", L"Hello, other copy & all", L"Hello, other copy & all"},
                    ExchangeCase{"Empty", L"", L""},
                    ExchangeCase{"AnsiBeyondAscii", L"Gr\u00fc\u00dfe, caf\u00e9: 5 \u20ac",
                                 L"Gr\u00fc\u00dfe, caf\u00e9: 5 \u20ac"},
                    // The conversion's best fit makes omega an O; what has none becomes '?'.
                    ExchangeCase{"OutsideAnsi", L"\u03a9 \u6f22 \u2192 ok", L"O ? ? ok"}),
    testsupport::RowLabel());

struct MissingTargetCase : testsupport::LabelledRow
{
    int button;
    const wchar_t* message;
};

class Zel32MissingTarget : public testing::TestWithParam<MissingTargetCase>
{
};

TEST_P(Zel32MissingTarget, ShowsItsMessageAndCarriesOn)
{
    const MissingTargetCase& row = GetParam();
    Zel32Copy copy;
    ASSERT_TRUE(copy.Start());
    ASSERT_TRUE(copy.SetEditText(L"kept"));
    copy.Click(row.button);

    HWND box = copy.WaitForMessageBox(kLimitMs);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(testsupport::WindowText(GetDlgItem(box, kMessageBoxTextId)), row.message);
    EXPECT_EQ(testsupport::WindowText(box), L"zel32");
    PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); }, kLimitMs));

    EXPECT_TRUE(copy.IsRunning());
    EXPECT_EQ(copy.EditText(), L"kept");
    EXPECT_EQ(copy.ReceivedText(), L"");
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, Zel32MissingTarget,
    testing::Values(MissingTargetCase{"Send", IDC_SEND, L"Unable to find other app."},
                    MissingTargetCase{"Send16", IDC_SEND16, L"Unable to find other app (16-bit)."}),
    testsupport::RowLabel());

TEST(Zel32Send16, StandInRecordsTheExactBytesAndTheSender)
{
    Zel16Peer peer;
    ASSERT_TRUE(peer.Start({}, L"ZEL16"));
    Zel32Copy copy;
    ASSERT_TRUE(copy.Start());

    for (const wchar_t* text : {L"Gr\u00fc\u00dfe \u20ac \u03a9", L""})
        EXPECT_EQ(Send16Record(copy, peer, text),
                  Zel16RecordLine(copy.Window(), win32::ToThreadAnsi(text)));
}

// zel16 records the message, then holds it until the test ends it: past the sender's limit.
TEST(Zel32Send16, PeerThatNeverAnswersDoesNotFreezeTheSender)
{
    const testsupport::NamedEvent neverSet(testsupport::UniqueName(L"zel16release"));
    ASSERT_TRUE(neverSet.IsOpen());
    Zel16Peer peer;
    ASSERT_TRUE(peer.Start({L"--hold-until", neverSet.Name()}, L"ZEL16"));
    Zel32Copy copy;
    ASSERT_TRUE(copy.Start());
    ASSERT_TRUE(copy.SetEditText(L"abc"));
    copy.Click(IDC_SEND16);
    ASSERT_TRUE(WaitUntil([&] { return peer.RecordLines().size() == 1; }, kLimitMs));

    // While it waits, the sender still handles what is sent to it: well before its own
    // limit of 5 s has passed.
    EXPECT_TRUE(SendCopyData(copy.Window(), 6, "during", kWithinSendersWaitMs));
    EXPECT_EQ(copy.ReceivedText(), L"during");
    // A posted key is read only once the send has given up; the peer still hangs then.
    PostMessageW(copy.Control(IDC_EDIT_SEND), WM_CHAR, L'x', 1);
    EXPECT_TRUE(
        WaitUntil([&] { return copy.EditText().find(L'x') != std::wstring::npos; }, kLimitMs))
        << "the dialog is still held by its send";
    DWORD_PTR result = 0;
    EXPECT_FALSE(SendMessageTimeoutW(peer.Window(), WM_NULL, 0, 0, SMTO_NORMAL, 100, &result))
        << "the peer answered: the test proves nothing";
}

} // namespace
