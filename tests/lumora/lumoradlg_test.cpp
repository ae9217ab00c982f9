// CLumoraDlg driven with window messages: what each handler reads and writes, the name of the
// region, the timer, and how the dialog ends.
#include "drivenlumoradlg.h"
#include "win32/uniquehandle.h"
#include "labelledrow.h"
#include "minimisedpainting.h"
#include "asciitext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::Wide;

namespace
{

using Region = LumoraDialogTest;

TEST_F(Region, FirstExchangeShowsDefaultsWhileTheRegionHoldsEmptyText)
{
    EXPECT_EQ(Text(IDC_EDIT_NAME), L"MySharedMemory");
    EXPECT_EQ(Text(IDC_EDIT_DATA), L"ABCdef");
    OpenPeer("MySharedMemory");
    EXPECT_EQ(PeerBytes(1), std::string(1, '\0'));
    Click(IDC_GET_DATA);
    // The default text was only shown, not written, so reading the region replaces it with empty
    // text.
    EXPECT_EQ(Text(IDC_EDIT_DATA), L"");
}

TEST_F(Region, NewNameWritesNothingAndSetWritesTheDataText)
{
    UseUniqueRegion();
    EXPECT_EQ(PeerBytes(1), std::string(1, '\0'));
    Click(IDC_SET_DATA);
    EXPECT_EQ(PeerBytes(7), std::string("ABCdef\0", 7));
}

TEST_F(Region, TypingWritesTheWholeTextAtOnce)
{
    UseUniqueRegion();
    Type(IDC_EDIT_DATA, L"g");
    EXPECT_EQ(PeerBytes(8), std::string("ABCdefg\0", 8));
}

TEST_F(Region, ShorterTextLeavesTheTailOfTheLongerOne)
{
    UseUniqueRegion();
    Click(IDC_SET_DATA);
    SetText(IDC_EDIT_DATA, L"xy");
    Click(IDC_SET_DATA);
    // Writing "xy" with its zero byte replaces only the first three of the seven bytes "ABCdef\0",
    // so "def\0" stays behind it.
    EXPECT_EQ(PeerBytes(7), std::string("xy\0def\0", 7));
    // The string is built from all 512 bytes, but reading it as a zero-terminated text stops after
    // "xy", so the old tail stays invisible.
    EXPECT_EQ(std::wstring(LPCWSTR(CString(m_peer.GetData(), 512))), L"xy");
}

TEST_F(Region, GetShowsWhatAnotherWriterLeft)
{
    UseUniqueRegion();
    PeerWrite(std::string("from the peer\0", 14));
    Click(IDC_GET_DATA);
    EXPECT_EQ(Text(IDC_EDIT_DATA), L"from the peer");
}

TEST_F(Region, ReadWithoutZeroByteStopsAtTheRegionsEnd)
{
    UseUniqueRegion();
    // These bytes fill the whole region and leave no zero byte, so the length of the read can come
    // only from the region's size.
    PeerWrite(std::string(512, 'z'));
    Click(IDC_GET_DATA);
    EXPECT_EQ(Text(IDC_EDIT_DATA), std::wstring(512, L'z'));
}

struct LengthCase : testsupport::LabelledRow
{
    size_t length;
};

class RegionLength : public LumoraDialogTest, public testing::WithParamInterface<LengthCase>
{
};

// The text with its zero byte has 512 bytes of room: at most 511 bytes of text are kept.
TEST_P(RegionLength, TextIsKeptUpTo511BytesWithTheZeroByteLast)
{
    UseUniqueRegion();
    const std::string text(GetParam().length, 'q');
    SetText(IDC_EDIT_DATA, Wide(text));
    Click(IDC_SET_DATA);
    // Lengths 510 and 511 are kept whole; 512 and 2000 are both cut to 511. Comparing one byte
    // more than that also checks the zero byte, which at the limit is the last of the 512.
    const size_t kept = text.size() < 511 ? text.size() : 511;
    EXPECT_EQ(PeerBytes(kept + 1), text.substr(0, kept) + '\0');
}

INSTANTIATE_TEST_SUITE_P(Table, RegionLength,
                         testing::Values(LengthCase{"Length510", 510}, LengthCase{"Length511", 511},
                                         LengthCase{"Length512", 512},
                                         LengthCase{"Length2000", 2000}),
                         testsupport::RowLabel());

TEST_F(Region, NameTypedButNotAppliedTakesEffectAtTheNextHandler)
{
    OpenPeer(m_name);
    PeerWrite(std::string("waiting\0", 8));
    SetText(IDC_EDIT_NAME, Wide(m_name));
    // "Set" beside the name is not clicked: the handler of "Get" picks up the typed name first and
    // then reads, so it already shows the peer's text.
    Click(IDC_GET_DATA);
    EXPECT_EQ(Text(IDC_EDIT_DATA), L"waiting");
    EXPECT_EQ(m_dialog.RegionText(), "waiting");
}

TEST_F(Region, NameTypedButNotAppliedTakesEffectAtTheNextTick)
{
    OpenPeer(m_name);
    PeerWrite(std::string("waiting\0", 8));
    Click(IDC_GET_TIMER);
    SetText(IDC_EDIT_NAME, Wide(m_name));
    ASSERT_TRUE(WaitForTicks(1));
    EXPECT_EQ(Text(IDC_EDIT_DATA), L"waiting");
}

// With no other handle on it, a region created again would start empty: the text survives
// only while the dialog keeps its region.
TEST_F(Region, SameNameOrNameChangedBackKeepsTheRegion)
{
    ApplyName(Wide(m_name));
    SetText(IDC_EDIT_DATA, L"kept");
    ApplyName(Wide(m_name));
    // This name is only typed and is replaced before "Set" is clicked, so the dialog ends up
    // applying the name it already has.
    SetText(IDC_EDIT_NAME, Wide(m_name + "Other"));
    ApplyName(Wide(m_name));
    EXPECT_EQ(m_dialog.RegionText(), "kept");
}

TEST_F(Region, NameDifferingInCaseIsANewRegion)
{
    UseUniqueRegion();
    SetText(IDC_EDIT_DATA, L"upper");
    std::string lower = m_name;
    lower[0] = 'l';
    // Names of kernel objects are case sensitive, so this opens a different region. It reads as
    // empty, while the peer's handle still shows "upper" in the first one.
    ApplyName(Wide(lower));
    Click(IDC_GET_DATA);
    EXPECT_EQ(Text(IDC_EDIT_DATA), L"");
    EXPECT_EQ(PeerBytes(6), std::string("upper\0", 6));
}

TEST_F(Region, EmptyNameStillGivesTheDialogARegion)
{
    ApplyName(L"");
    EXPECT_EQ(Text(IDC_EDIT_NAME), L"");
    SetText(IDC_EDIT_DATA, L"private");
    // The change wrote the text and "Get" reads it back; without a mapped region this would show
    // empty text instead.
    Click(IDC_GET_DATA);
    EXPECT_EQ(Text(IDC_EDIT_DATA), L"private");
}

TEST_F(Region, FailedCreationLeavesTheDialogWorkingAndWritesNothing)
{
    UseUniqueRegion();
    Click(IDC_SET_DATA);

    // A backslash in an object name is accepted only after a namespace prefix such as Local or
    // Global, so creating this region fails.
    ApplyName(L"bad\\name");
    EXPECT_EQ(m_dialog.RegionText(), "<none>");
    Type(IDC_EDIT_DATA, L"typed");
    Click(IDC_SET_DATA);
    // The peer still maps the region that the dialog left, so its unchanged bytes show that
    // neither the typing nor "Set" reached it.
    EXPECT_EQ(PeerBytes(7), std::string("ABCdef\0", 7));
    Click(IDC_GET_DATA);
    // With no region mapped, "Get" clears the edit, and the text typed before is lost from it.
    EXPECT_EQ(Text(IDC_EDIT_DATA), L"");

    // A valid name brings the dialog back to the region that the peer kept alive, and the next
    // change is written without a click on "Set".
    ApplyName(Wide(m_name));
    SetText(IDC_EDIT_DATA, L"again");
    EXPECT_EQ(PeerBytes(6), std::string("again\0", 6));
}

TEST_F(Region, TimerReadsAtEveryTickUntilStopped)
{
    UseUniqueRegion();
    Click(IDC_GET_TIMER);
    // The running timer has the id 2, and 0 means that no timer runs; the check box has to agree
    // with this field.
    EXPECT_EQ(m_dialog.m_nTimer, 2u);
    EXPECT_EQ(SendMessageW(Control(IDC_GET_TIMER), BM_GETCHECK, 0, 0), BST_CHECKED);

    PeerWrite(std::string("tick\0", 5));
    // The tick running while the peer wrote may have read the old text; the next one cannot.
    ASSERT_TRUE(WaitForTicks(2));
    EXPECT_EQ(Text(IDC_EDIT_DATA), L"tick");

    Click(IDC_GET_TIMER);
    EXPECT_EQ(m_dialog.m_nTimer, 0u);
    EXPECT_EQ(SendMessageW(Control(IDC_GET_TIMER), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    PeerWrite(std::string("late\0", 5));
    // A tick that arrives after the stop carries the old id and only gets default processing.
    SendMessageW(m_dialog.Window(), WM_TIMER, 2, 0);
    EXPECT_EQ(Text(IDC_EDIT_DATA), L"tick");
}

// Typing while the timer runs: each change is written before the next tick reads it back,
// and an unchanged text is not set again, so the caret stays where the user types.
TEST_F(Region, TypingWhileTheTimerRunsKeepsTheCaret)
{
    UseUniqueRegion();
    SetText(IDC_EDIT_DATA, std::wstring(300, L'a'));
    Click(IDC_GET_TIMER);
    SendMessageW(Control(IDC_EDIT_DATA), EM_SETSEL, 100, 100);
    SendMessageW(Control(IDC_EDIT_DATA), WM_CHAR, L'b', 1);
    ASSERT_TRUE(WaitForTicks(2));
    SendMessageW(Control(IDC_EDIT_DATA), WM_CHAR, L'c', 1);
    // The caret starts at 100 and stands at 101 after "b". Setting the text again would move it to
    // the start, so "c" lands right behind "b" only if the ticks between left the edit alone. The
    // result has 302 characters.
    const std::string expected = std::string(100, 'a') + "bc" + std::string(200, 'a');
    EXPECT_EQ(PeerBytes(expected.size() + 1), expected + '\0');
    ASSERT_TRUE(WaitForTicks(2));
    EXPECT_EQ(Text(IDC_EDIT_DATA), Wide(expected));
}

// Set and Get release the mutex before they refresh the controls; a change that the user makes
// is written and refreshed under it.
TEST_F(Region, MutexIsHeldAtTheRefreshOnlyForTheUsersChange)
{
    UseUniqueRegion();
    // Waiting on the mutex needs the SYNCHRONIZE right and releasing it needs MUTEX_MODIFY_STATE;
    // the probe thread does both through this handle.
    const win32::UniqueHandle mutex(
        OpenMutexW(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, Wide(m_name + "Mutex").c_str()));
    ASSERT_TRUE(mutex.IsValid());
    // Watching starts only after the move to the new region, so the refreshes of that setup are
    // not recorded.
    m_dialog.m_hWatchedMutex = mutex.Get();
    Click(IDC_SET_DATA);
    Type(IDC_EDIT_DATA, L"x");
    Click(IDC_GET_DATA);
    Click(IDC_SET_NAME);
    // The dialog holds only a raw copy of the handle, so it is cleared before the owner closes it
    // at the end of the test.
    m_dialog.m_hWatchedMutex = nullptr;
    // One entry per action, in order: "Set" for the data, the typed "x", "Get", and "Set" for the
    // name. Only the typed change refreshes while the mutex is held.
    EXPECT_EQ(m_dialog.m_refreshUnderMutex, (std::vector<bool>{false, true, false, false}));
}

TEST_F(Region, WindowCarriesTheProgramIcon)
{
    const HICON hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME));
    ASSERT_NE(hIcon, nullptr);
    const HWND hWnd = m_dialog.Window();
    // LoadIconW returns the same shared handle for the same resource of a module, so comparing
    // handles is enough to compare icons.
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(hWnd, WM_GETICON, ICON_BIG, 0)), hIcon);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(hWnd, WM_GETICON, ICON_SMALL, 0)), hIcon);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(hWnd, WM_QUERYDRAGICON, 0, 0)), hIcon);
}

// Minimised, the dialog draws its icon in its paint context; restored, it paints as a dialog.
TEST_F(Region, MinimisedDialogPaintsItsIcon)
{
    testsupport::MinimisedPainting painting(m_dialog.Window());
    ASSERT_TRUE(painting.Minimise());
    EXPECT_EQ(painting.PaintAndCountIconErases(), 1);
    ASSERT_TRUE(painting.Restore());
    EXPECT_EQ(painting.PaintAndCountIconErases(), 0);
}

struct EndCase : testsupport::LabelledRow
{
    // The actions post their message instead of sending it. The modal loop turns Enter and Esc
    // into dialog commands only when it takes the key from the queue, and the test thread does not
    // block while the window goes away.
    void (*end)(HWND hWndDialog);
    INT_PTR result;
    bool nameApplied; // the name typed before the end took effect
};

class DialogEnd : public LumoraDialogTest, public testing::WithParamInterface<EndCase>
{
};

TEST_P(DialogEnd, EnterEndsThroughOkAfterOneMoreExchangeExitAndEscWithout)
{
    OpenPeer(m_name);
    PeerWrite(std::string("peer\0", 5));
    // The name is typed but not applied, so whether it reaches the dialog's member tells if
    // another exchange ran before the end.
    SetText(IDC_EDIT_NAME, Wide(m_name));
    GetParam().end(m_dialog.Window());
    ASSERT_TRUE(m_dialog.WaitForEnd());
    EXPECT_EQ(m_dialog.Result(), GetParam().result);
    EXPECT_TRUE(m_dialog.WindowGoneAtReturn());
    if (GetParam().nameApplied)
    {
        EXPECT_EQ(std::wstring(LPCWSTR(m_dialog.m_strName)), Wide(m_name));
        // The mapping belongs to the dialog object and not to its window, so the text can still be
        // read after the window is gone.
        EXPECT_EQ(m_dialog.RegionText(), "peer");
    }
    else
    {
        EXPECT_EQ(std::wstring(LPCWSTR(m_dialog.m_strName)), L"MySharedMemory");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DialogEnd,
    testing::Values(
        EndCase{"Enter",
                [](HWND h)
                { PostMessageW(GetDlgItem(h, IDC_EDIT_NAME), WM_KEYDOWN, VK_RETURN, 1); },
                IDOK, true},
        EndCase{"Esc",
                [](HWND h)
                { PostMessageW(GetDlgItem(h, IDC_EDIT_NAME), WM_KEYDOWN, VK_ESCAPE, 1); },
                IDCANCEL, false},
        EndCase{"Exit", [](HWND h) { PostMessageW(GetDlgItem(h, IDCANCEL), BM_CLICK, 0, 0); },
                IDCANCEL, false},
        EndCase{"CloseBox", [](HWND h) { PostMessageW(h, WM_SYSCOMMAND, SC_CLOSE, 0); }, IDCANCEL,
                false}),
    testsupport::RowLabel());

} // namespace
