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

TEST(DataExchange, ControlIsAttachedAtTheFirstExchangeOnly)
{
    RunningDialog<ExchangeDialog> dialog;
    ASSERT_TRUE(dialog.Start());
    dialog.m_editFirst.Attach(dialog.Control(IDC_SECOND));
    Command(dialog.Window(), ID_SAVE);
    Command(dialog.Window(), ID_LOAD);
    EXPECT_EQ(dialog.m_editFirst.GetSafeHwnd(), dialog.Control(IDC_SECOND));
}

} // namespace
