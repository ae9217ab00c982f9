// CWnd's own operations: window text, icons, windows found by title and the borrowed
// system menu; and the application's name.
#include "childprocess.h"
#include "runningdialog.h"
#include "testapp.h"
#include "testdialog.h"
#include "testids.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using testsupport::RunningDialog;
using testsupport::WindowText;

// Appends an entry to its system menu as a dialog program does in its initialisation.
class MenuDialog : public CDialog
{
public:
    MenuDialog() : CDialog(IDD_TEST) {}

    CMenu* m_pSystemMenu = nullptr;
    CMenu* m_pSystemMenuAgain = nullptr;

protected:
    void OnAddAbout()
    {
        m_pSystemMenu = GetSystemMenu(FALSE);
        m_pSystemMenuAgain = GetSystemMenu(FALSE);
        if (m_pSystemMenu != nullptr)
        {
            m_pSystemMenu->AppendMenu(MF_SEPARATOR);
            m_pSystemMenu->AppendMenu(MF_STRING, 0x0010, L"&About...");
        }
    }

    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(MenuDialog, CDialog)
    ON_COMMAND(ID_ADD_ABOUT, &MenuDialog::OnAddAbout)
END_MESSAGE_MAP()
// clang-format on

TEST(Wnd, SystemMenuIsBorrowedAndTakesAppendedEntries)
{
    RunningDialog<MenuDialog> dialog;
    ASSERT_TRUE(dialog.Start());
    const HMENU hMenu = GetSystemMenu(dialog.Window(), FALSE);
    ASSERT_NE(hMenu, nullptr);
    const int before = GetMenuItemCount(hMenu);

    SendMessageW(dialog.Window(), WM_COMMAND, ID_ADD_ABOUT, 0);
    ASSERT_NE(dialog.m_pSystemMenu, nullptr);
    EXPECT_EQ(dialog.m_pSystemMenu->GetSafeHmenu(), hMenu);
    EXPECT_EQ(dialog.m_pSystemMenuAgain, dialog.m_pSystemMenu);
    ASSERT_EQ(GetMenuItemCount(hMenu), before + 2);
    EXPECT_EQ(GetMenuState(hMenu, before, MF_BYPOSITION) & MF_SEPARATOR,
              static_cast<UINT>(MF_SEPARATOR));
    EXPECT_EQ(GetMenuItemID(hMenu, before + 1), 0x0010u);
    wchar_t text[32] = {};
    GetMenuStringW(hMenu, before + 1, text, 32, MF_BYPOSITION);
    EXPECT_STREQ(text, L"&About...");
}

TEST(Wnd, WindowWithoutSystemMenuGivesNull)
{
    RunningDialog<ExchangeDialog> dialog;
    ASSERT_TRUE(dialog.Start());
    CWnd edit;
    edit.Attach(dialog.Control(IDC_FIRST));
    EXPECT_EQ(edit.GetSystemMenu(FALSE), nullptr);
}

TEST(Wnd, FindWindowGivesOneBorrowedWrapperPerWindowOrNull)
{
    RunningDialog<ExchangeDialog> dialog;
    ASSERT_TRUE(dialog.Start());
    const std::wstring title = testsupport::UniqueName(L"FindMe");
    SetWindowTextW(dialog.Window(), title.c_str());

    CWnd* pFound = CWnd::FindWindow(nullptr, title.c_str());
    ASSERT_NE(pFound, nullptr);
    EXPECT_EQ(pFound->GetSafeHwnd(), dialog.Window());
    EXPECT_EQ(CWnd::FindWindow(nullptr, title.c_str()), pFound);
    EXPECT_EQ(pFound->SendMessage(DM_GETDEFID), MAKELRESULT(IDOK, DC_HASDEFID));
    EXPECT_EQ(CWnd::FindWindow(nullptr, testsupport::UniqueName(L"Nobody").c_str()), nullptr);
}

struct TextCase
{
    const char* label;
    std::wstring text;
};

class WindowTextRoundTrip : public testing::TestWithParam<TextCase>
{
};

TEST_P(WindowTextRoundTrip, GetGivesTheWholeTextThatSetGave)
{
    RunningDialog<ExchangeDialog> dialog;
    ASSERT_TRUE(dialog.Start());
    CWnd edit;
    edit.Attach(dialog.Control(IDC_SECOND));
    edit.SetWindowText(GetParam().text.c_str());
    CString text(L"old");
    edit.GetWindowText(text);
    EXPECT_EQ(std::wstring(LPCWSTR(text)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, WindowTextRoundTrip,
                         testing::Values(TextCase{"Empty", L""},
                                         TextCase{"BeyondLatin1", L"\u20AC \u0410 \U0001F600"},
                                         TextCase{"Length5000", std::wstring(5000, L'q')}),
                         [](const testing::TestParamInfo<TextCase>& info)
                         { return info.param.label; });

TEST(Wnd, SetIconSetsTheBigOrTheSmallIcon)
{
    RunningDialog<ExchangeDialog> dialog;
    ASSERT_TRUE(dialog.Start());
    const HICON hBig = LoadIconW(nullptr, IDI_APPLICATION);
    const HICON hSmall = LoadIconW(nullptr, IDI_WARNING);
    CWnd window;
    window.Attach(dialog.Window());
    window.SetIcon(hBig, TRUE);
    window.SetIcon(hSmall, FALSE);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(dialog.Window(), WM_GETICON, ICON_BIG, 0)),
              hBig);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(dialog.Window(), WM_GETICON, ICON_SMALL, 0)),
              hSmall);
}

TEST(WinApp, NameIsTheExecutablesFileNameWithoutExtension)
{
    EXPECT_EQ(AfxGetApp(), &TheTestApp());
    EXPECT_STREQ(AfxGetApp()->GetAppName(), L"framework_tests");
}

} // namespace
