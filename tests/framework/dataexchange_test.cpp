// UpdateData, DDX_Text and DDX_Control on a running dialog.
#include "runningdialog.h"
#include "testdialog.h"
#include "testids.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using testsupport::RunningDialog;
using testsupport::WindowText;

void Command(HWND hWnd, UINT nID)
{
    SendMessageW(hWnd, WM_COMMAND, MAKEWPARAM(nID, 0), 0);
}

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
    const DWORD caret = static_cast<DWORD>(GetParam().text.size());
    SendMessageW(hWndEdit, EM_SETSEL, caret, caret);

    Command(dialog.Window(), ID_LOAD);
    EXPECT_EQ(CaretOf(hWndEdit), caret);

    const std::wstring changed = GetParam().text + L"x";
    dialog.m_strFirst = changed.c_str();
    Command(dialog.Window(), ID_LOAD);
    EXPECT_EQ(WindowText(hWndEdit), changed);
    EXPECT_EQ(CaretOf(hWndEdit), 0u);
}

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
    EXPECT_EQ(dialog.m_nFirstChanges, 0);

    dialog.m_strFirst = L"set by an exchange";
    Command(dialog.Window(), ID_LOAD);
    EXPECT_EQ(WindowText(dialog.Control(IDC_FIRST)), L"set by an exchange");
    EXPECT_EQ(dialog.m_nFirstChanges, 0);

    SendMessageW(dialog.Control(IDC_FIRST), WM_CHAR, L'x', 1);
    EXPECT_EQ(dialog.m_nFirstChanges, 1);
}

// Each way of changing an edit's text between two exchanges reaches the second one, whatever
// the first one read.
struct ChangeCase
{
    const char* label;
    void (*change)(HWND hWndDialog, HWND hWndEdit);
    std::wstring text; // starting from "before"
};

void SelectAll(HWND hWndEdit)
{
    SendMessageW(hWndEdit, EM_SETSEL, 0, -1);
}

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
                       SendMessageW(hWndEdit, EM_SETSEL, 6, 6);
                       SendMessageW(hWndEdit, WM_CHAR, L'x', 1);
                   },
                   L"beforex"},
        ChangeCase{"Pasted", [](HWND, HWND hWndEdit) { Replace(hWndEdit); }, L"pasted"},
        ChangeCase{"Cleared",
                   [](HWND, HWND hWndEdit)
                   {
                       SelectAll(hWndEdit);
                       SendMessageW(hWndEdit, WM_CLEAR, 0, 0);
                   },
                   L""},
        ChangeCase{"UndoneAfterAnExchange",
                   [](HWND hWndDialog, HWND hWndEdit)
                   {
                       Replace(hWndEdit);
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
    dialog.m_editFirst.Attach(dialog.Control(IDC_SECOND));
    Command(dialog.Window(), ID_SAVE);
    EXPECT_EQ(dialog.m_editFirst.GetSafeHwnd(), dialog.Control(IDC_FIRST));

    PostMessageW(dialog.Window(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(dialog.WaitForEnd());
    const HWND hWndFirstGone = dialog.m_editFirst.GetSafeHwnd();
    ASSERT_TRUE(dialog.Start());
    ASSERT_NE(dialog.Control(IDC_FIRST), hWndFirstGone);
    EXPECT_EQ(dialog.m_editFirst.GetSafeHwnd(), dialog.Control(IDC_FIRST));
}

} // namespace
