// UpdateData, DDX_Text and DDX_Control on a running dialog.
#include "labelledrow.h"
#include "runningdialog.h"
#include "testdialog.h"
#include "testids.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using testsupport::RunningDialog;
using testsupport::WindowText;

// Runs an ExchangeDialog and drives its data exchange from the test's thread. ID_SAVE copies the
// controls' texts to the members and ID_LOAD copies the members to the controls. Both go as sent
// WM_COMMAND messages, so the handler has finished by the time the test reads the members. Start
// has already run one exchange in the load direction, and the expected counts include it. The
// later tests check that text kept between exchanges is never stale, and that the control member
// follows the window now running.
void Command(HWND hWnd, UINT nID)
{
    SendMessageW(hWnd, WM_COMMAND, MAKEWPARAM(nID, 0), 0);
}

// Asks only for the start of the selection; the null lParam leaves out its end. With nothing
// selected the start is the caret's position.
DWORD CaretOf(HWND hWndEdit)
{
    DWORD start = 0;
    SendMessageW(hWndEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    return start;
}

TEST(DataExchange, FirstExchangeShowsTheMembersAndAttachesControls)
{
    RunningDialog<ExchangeDialog> dialog;
    dialog.m_strFirst = L"one";
    dialog.m_strSecond = L"two";
    ASSERT_TRUE(dialog.Start());
    EXPECT_EQ(WindowText(dialog.Control(IDC_FIRST)), L"one");
    EXPECT_EQ(WindowText(dialog.Control(IDC_SECOND)), L"two");
    EXPECT_EQ(dialog.m_nExchanges, 1);
    EXPECT_FALSE(dialog.m_bLastSave);
    EXPECT_EQ(dialog.m_editFirst.GetSafeHwnd(), dialog.Control(IDC_FIRST));
}

TEST(DataExchange, UpdateDataRunsTheExchangeOnceInTheGivenDirection)
{
    RunningDialog<ExchangeDialog> dialog;
    ASSERT_TRUE(dialog.Start());
    Command(dialog.Window(), ID_SAVE);
    // One exchange from Start plus this one; a third follows with ID_LOAD.
    EXPECT_EQ(dialog.m_nExchanges, 2);
    EXPECT_TRUE(dialog.m_bLastSave);
    Command(dialog.Window(), ID_LOAD);
    EXPECT_EQ(dialog.m_nExchanges, 3);
    EXPECT_FALSE(dialog.m_bLastSave);
}

struct TextCase
{
    const char* label;
    std::wstring text;
};

// Repeats a to z, so neighbouring characters differ and a cut or shifted text does not compare
// equal: Text(28) ends in "zab".
std::wstring Text(size_t length)
{
    std::wstring text;
    for (size_t i = 0; i < length; ++i)
        text += static_cast<wchar_t>(L'a' + i % 26);
    return text;
}

class ExchangedText : public testing::TestWithParam<TextCase>
{
};

TEST_P(ExchangedText, MemberTakesTheControlsWholeText)
{
    RunningDialog<ExchangeDialog> dialog;
    // Differs from every text in the table, so a save that did nothing fails even for the empty
    // row.
    dialog.m_strFirst = L"before";
    ASSERT_TRUE(dialog.Start());
    SetWindowTextW(dialog.Control(IDC_FIRST), GetParam().text.c_str());
    Command(dialog.Window(), ID_SAVE);
    EXPECT_EQ(std::wstring(LPCWSTR(dialog.m_strFirst)), GetParam().text);
}

// Setting a text moves the caret to the start: an unchanged text, of any length, is left alone.
TEST_P(ExchangedText, ControlIsSetOnlyWhenTheMemberDiffers)
{
    RunningDialog<ExchangeDialog> dialog;
    dialog.m_strFirst = GetParam().text.c_str();
    ASSERT_TRUE(dialog.Start());
    const HWND hWndEdit = dialog.Control(IDC_FIRST);
    // Puts the caret behind the last character, where a needless set of the text would move it
    // back to 0.
    const DWORD caret = static_cast<DWORD>(GetParam().text.size());
    SendMessageW(hWndEdit, EM_SETSEL, caret, caret);

    Command(dialog.Window(), ID_LOAD);
    EXPECT_EQ(CaretOf(hWndEdit), caret);

    // The new text differs only in its last character and its length: for Length5000 the first
    // 5000 characters still agree, so comparing just a leading part would miss the change.
    const std::wstring changed = GetParam().text + L"x";
    dialog.m_strFirst = changed.c_str();
    Command(dialog.Window(), ID_LOAD);
    EXPECT_EQ(WindowText(hWndEdit), changed);
    EXPECT_EQ(CaretOf(hWndEdit), 0u);
}

// 255 characters and their terminator just fill 256 places, and 256 characters need one more; 5000
// is far past both.
INSTANTIATE_TEST_SUITE_P(Table, ExchangedText,
                         testing::Values(TextCase{"Empty", L""}, TextCase{"Short", L"ABCdef"},
                                         TextCase{"Length255", Text(255)},
                                         TextCase{"Length256", Text(256)},
                                         TextCase{"Length5000", Text(5000)}),
                         [](const testing::TestParamInfo<TextCase>& info)
                         { return info.param.label; });

TEST(DataExchange, ExchangeDropsNotificationsOfTheDialogsOwnControls)
{
    RunningDialog<ExchangeDialog> dialog;
    ASSERT_TRUE(dialog.Start());
    // The first exchange ran in Start and must not have counted as a change either.
    EXPECT_EQ(dialog.m_nFirstChanges, 0);

    dialog.m_strFirst = L"set by an exchange";
    Command(dialog.Window(), ID_LOAD);
    EXPECT_EQ(WindowText(dialog.Control(IDC_FIRST)), L"set by an exchange");
    EXPECT_EQ(dialog.m_nFirstChanges, 0);

    // A typed character comes from outside an exchange, so its notification must arrive: the
    // lock-out ends with the exchange.
    SendMessageW(dialog.Control(IDC_FIRST), WM_CHAR, L'x', 1);
    EXPECT_EQ(dialog.m_nFirstChanges, 1);
}

// Each way of changing an edit's text between two exchanges reaches the second one, whatever
// the first one read.
struct ChangeCase
{
    const char* label;
    // Gets the dialog too, because the undo case runs a save in the middle of its change.
    void (*change)(HWND hWndDialog, HWND hWndEdit);
    std::wstring text; // starting from "before"
};

void SelectAll(HWND hWndEdit)
{
    SendMessageW(hWndEdit, EM_SETSEL, 0, -1);
}

// TRUE makes the replacement undoable, which the case UndoneAfterAnExchange depends on.
void Replace(HWND hWndEdit)
{
    SelectAll(hWndEdit);
    SendMessageW(hWndEdit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"pasted"));
}

class ChangedText : public testing::TestWithParam<ChangeCase>
{
};

TEST_P(ChangedText, ReachesTheNextExchange)
{
    RunningDialog<ExchangeDialog> dialog;
    dialog.m_strFirst = L"before";
    ASSERT_TRUE(dialog.Start());
    // Reads "before" from the edit, so that there is a kept text which the change must make stale.
    // Without this save the next one could pass merely by being the first to read.
    Command(dialog.Window(), ID_SAVE);
    GetParam().change(dialog.Window(), dialog.Control(IDC_FIRST));
    Command(dialog.Window(), ID_SAVE);
    EXPECT_EQ(std::wstring(LPCWSTR(dialog.m_strFirst)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ChangedText,
    testing::Values(
        ChangeCase{"SetByAnotherThread",
                   [](HWND, HWND hWndEdit) { SetWindowTextW(hWndEdit, L"set"); }, L"set"},
        ChangeCase{"Typed",
                   [](HWND, HWND hWndEdit)
                   {
                       // Position 6 is the end of the six letters of "before", so the typed x
                       // gives "beforex".
                       SendMessageW(hWndEdit, EM_SETSEL, 6, 6);
                       SendMessageW(hWndEdit, WM_CHAR, L'x', 1);
                   },
                   L"beforex"},
        ChangeCase{"Pasted", [](HWND, HWND hWndEdit) { Replace(hWndEdit); }, L"pasted"},
        ChangeCase{"Cleared",
                   [](HWND, HWND hWndEdit)
                   {
                       // WM_CLEAR deletes only what is selected, so the selection has to come
                       // first.
                       SelectAll(hWndEdit);
                       SendMessageW(hWndEdit, WM_CLEAR, 0, 0);
                   },
                   L""},
        ChangeCase{"UndoneAfterAnExchange",
                   [](HWND hWndDialog, HWND hWndEdit)
                   {
                       Replace(hWndEdit);
                       // This save reads "pasted" between the change and its undo. The undo must
                       // then count as a change of its own, or the last save would give "pasted"
                       // again instead of "before".
                       Command(hWndDialog, ID_SAVE);
                       SendMessageW(hWndEdit, EM_UNDO, 0, 0);
                   },
                   L"before"}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return info.param.label; });

// An edit of several lines does not report a text set with WM_SETTEXT to its parent; the
// exchange takes it all the same.
TEST(DataExchange, MultiLineEditIsReadAtEveryExchange)
{
    RunningDialog<ExchangeDialog> dialog;
    dialog.m_strSecond = L"before";
    ASSERT_TRUE(dialog.Start());
    // Reads "before" first, so that the second save would show it again if the text were kept.
    Command(dialog.Window(), ID_SAVE);
    SetWindowTextW(dialog.Control(IDC_SECOND), L"set");
    Command(dialog.Window(), ID_SAVE);
    EXPECT_EQ(std::wstring(LPCWSTR(dialog.m_strSecond)), L"set");
}

// A second DoModal of the same object makes new controls: the member must name the new one,
// not the control of the window that is gone.
TEST(DataExchange, ControlIsAttachedToTheRunningWindowsControlAtEveryExchange)
{
    RunningDialog<ExchangeDialog> dialog;
    ASSERT_TRUE(dialog.Start());
    // Points the member at the wrong control by hand; the next exchange must bring it back to
    // IDC_FIRST.
    dialog.m_editFirst.Attach(dialog.Control(IDC_SECOND));
    Command(dialog.Window(), ID_SAVE);
    EXPECT_EQ(dialog.m_editFirst.GetSafeHwnd(), dialog.Control(IDC_FIRST));

    PostMessageW(dialog.Window(), WM_CLOSE, 0, 0);
    // The first run must be over before the same object is started again.
    ASSERT_TRUE(dialog.WaitForEnd());
    const HWND hWndFirstGone = dialog.m_editFirst.GetSafeHwnd();
    ASSERT_TRUE(dialog.Start());
    // If the new control had the old handle value, the last check would hold even without a new
    // attachment, so the test stops here in that case.
    ASSERT_NE(dialog.Control(IDC_FIRST), hWndFirstGone);
    EXPECT_EQ(dialog.m_editFirst.GetSafeHwnd(), dialog.Control(IDC_FIRST));
}

// During its exchange it sends itself a click of "Act" that names the window of the test's
// choice as the control, and counts the clicks that reach its map.
class ClickDuringExchangeDialog : public ExchangeDialog
{
public:
    HWND m_hWndNamed = nullptr;
    int m_nClicks = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        ExchangeDialog::DoDataExchange(pDX);
        if (pDX->m_bSaveAndValidate)
            ::SendMessageW(m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_ACT, BN_CLICKED),
                           reinterpret_cast<LPARAM>(m_hWndNamed));
    }
    void OnAct() { ++m_nClicks; }

    DECLARE_MESSAGE_MAP(ExchangeDialog)
};

// clang-format off
BEGIN_MESSAGE_MAP(ClickDuringExchangeDialog, ExchangeDialog)
    ON_BN_CLICKED(IDC_ACT, &ClickDuringExchangeDialog::OnAct)
END_MESSAGE_MAP()
// clang-format on

// Only the dialog's own controls are locked out: a command from a menu or an accelerator
// names no control, and a control of another window is no control of the dialog.
struct LockOutCase : testsupport::LabelledRow
{
    enum Named
    {
        OwnControl,
        NoControl,
        OtherWindowsControl
    } named;
    int clicks;
};

class CommandDuringAnExchange : public testing::TestWithParam<LockOutCase>
{
};

TEST_P(CommandDuringAnExchange, IsDroppedOnlyFromTheDialogsOwnControls)
{
    RunningDialog<ClickDuringExchangeDialog> dialog;
    ASSERT_TRUE(dialog.Start());
    RunningDialog<ExchangeDialog> other;
    ASSERT_TRUE(other.Start());
    switch (GetParam().named)
    {
    case LockOutCase::OwnControl:
        dialog.m_hWndNamed = dialog.Control(IDC_ACT);
        break;
    case LockOutCase::NoControl:
        dialog.m_hWndNamed = nullptr;
        break;
    case LockOutCase::OtherWindowsControl:
        dialog.m_hWndNamed = other.Control(IDC_ACT);
        break;
    }
    Command(dialog.Window(), ID_SAVE);
    EXPECT_EQ(dialog.m_nClicks, GetParam().clicks);
}

INSTANTIATE_TEST_SUITE_P(Table, CommandDuringAnExchange,
                         testing::Values(LockOutCase{"OwnControl", LockOutCase::OwnControl, 0},
                                         LockOutCase{"NoControl", LockOutCase::NoControl, 1},
                                         LockOutCase{"OtherWindowsControl",
                                                     LockOutCase::OtherWindowsControl, 1}),
                         testsupport::RowLabel());

// Exchanges a control that its template lacks.
class MissingControlDialog : public ExchangeDialog
{
public:
    CString m_strMissing = L"kept";
    CEdit m_editMissing;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        ExchangeDialog::DoDataExchange(pDX);
        DDX_Text(pDX, IDC_MISSING, m_strMissing);
        DDX_Control(pDX, IDC_MISSING, m_editMissing);
    }
};

TEST(DataExchange, MissingControlLeavesTheMemberAndAttachesNothing)
{
    RunningDialog<MissingControlDialog> dialog;
    ASSERT_TRUE(dialog.Start());
    dialog.m_editMissing.Attach(dialog.Control(IDC_FIRST));
    SetWindowTextW(dialog.Control(IDC_FIRST), L"typed");
    Command(dialog.Window(), ID_SAVE);
    EXPECT_EQ(std::wstring(LPCWSTR(dialog.m_strMissing)), L"kept");
    EXPECT_EQ(dialog.m_editMissing.GetSafeHwnd(), nullptr);
    EXPECT_EQ(std::wstring(LPCWSTR(dialog.m_strFirst)), L"typed");
    Command(dialog.Window(), ID_LOAD);
    EXPECT_EQ(WindowText(dialog.Control(IDC_FIRST)), L"typed");
}

} // namespace
