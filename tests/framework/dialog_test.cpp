// CDialog: the modal run, its OK and cancel commands, and the main window pointer.
#include "runningdialog.h"
#include "testapp.h"
#include "testdialog.h"
#include "testids.h"

#include <gtest/gtest.h>

namespace
{

using testsupport::RunningDialog;

// Starts dialogs, ends them in each of their ways and checks the result, the members and the
// application's main window pointer. The ending messages are posted, so they pass through the
// modal loop as real input does; a key sent directly would reach the edit's procedure without the
// loop seeing it. WaitForEnd must succeed before the result and the members are read.
void PostKey(HWND hWnd, WPARAM key)
{
    PostMessageW(hWnd, WM_KEYDOWN, key, 1);
}

TEST(Dialog, EnterEndsThroughOkAfterOneMoreExchange)
{
    RunningDialog<ExchangeDialog> dialog;
    dialog.m_strFirst = L"before";
    ASSERT_TRUE(dialog.Start());
    SetWindowTextW(dialog.Control(IDC_FIRST), L"typed");
    PostKey(dialog.Control(IDC_FIRST), VK_RETURN);
    ASSERT_TRUE(dialog.WaitForEnd());
    EXPECT_EQ(dialog.Result(), IDOK);
    // The exchange of Start and the save that OK runs.
    EXPECT_EQ(dialog.m_nExchanges, 2);
    EXPECT_TRUE(dialog.m_bLastSave);
    EXPECT_EQ(std::wstring(LPCWSTR(dialog.m_strFirst)), L"typed");
    EXPECT_TRUE(dialog.WindowGoneAtReturn());
}

struct CancelCase
{
    const char* label;
    void (*end)(HWND hWndDialog);
};

class CancelledDialog : public testing::TestWithParam<CancelCase>
{
};

TEST_P(CancelledDialog, EndsWithIdCancelWithoutAnExchange)
{
    RunningDialog<ExchangeDialog> dialog;
    dialog.m_strFirst = L"before";
    ASSERT_TRUE(dialog.Start());
    // Makes the edit differ from the member, so that a save on the way out would show in
    // m_strFirst.
    SetWindowTextW(dialog.Control(IDC_FIRST), L"typed");
    GetParam().end(dialog.Window());
    ASSERT_TRUE(dialog.WaitForEnd());
    EXPECT_EQ(dialog.Result(), IDCANCEL);
    // Only the exchange of Start; cancelling adds none.
    EXPECT_EQ(dialog.m_nExchanges, 1);
    EXPECT_EQ(std::wstring(LPCWSTR(dialog.m_strFirst)), L"before");
    EXPECT_TRUE(dialog.WindowGoneAtReturn());
}

// Each row posts and returns at once: the key goes to the edit, the click to the button and the
// close command to the dialog itself, and all three must give IDCANCEL.
INSTANTIATE_TEST_SUITE_P(
    Table, CancelledDialog,
    testing::Values(
        CancelCase{"EscKey", [](HWND h) { PostKey(GetDlgItem(h, IDC_FIRST), VK_ESCAPE); }},
        CancelCase{"CancelButton",
                   [](HWND h) { PostMessageW(GetDlgItem(h, IDCANCEL), BM_CLICK, 0, 0); }},
        CancelCase{"CloseBox", [](HWND h) { PostMessageW(h, WM_SYSCOMMAND, SC_CLOSE, 0); }}),
    [](const testing::TestParamInfo<CancelCase>& info) { return info.param.label; });

TEST(Dialog, MissingTemplateGivesMinusOneAndNoWindow)
{
    CDialog dialog(IDD_MISSING);
    // Called on the test's own thread, since without a template there is no modal loop to wait in.
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
}

// The test's own runner: a dialog that cannot be made ends its start at once, saying why.
TEST(Dialog, RunnerOfAMissingTemplateStopsWaitingAndSaysDoModalsResult)
{
    RunningDialog<CDialog> dialog(IDD_MISSING);
    EXPECT_FALSE(dialog.Start());
    EXPECT_EQ(dialog.Result(), -1);
    EXPECT_NE(dialog.WhyNotStarted().find("DoModal returned -1"), std::string::npos)
        << dialog.WhyNotStarted();
}

TEST(Dialog, MainWindowPointerIsClearedWhenItsWindowIsDestroyed)
{
    TestApp app;
    RunningDialog<ExchangeDialog> dialog;
    // Set before Start, as a program does before its DoModal; the pointer must survive the
    // creation and be cleared only by the end.
    app.m_pMainWnd = &dialog;
    ASSERT_TRUE(dialog.Start());
    EXPECT_EQ(app.m_pMainWnd, &dialog);
    PostMessageW(dialog.Window(), WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(dialog.WaitForEnd());
    EXPECT_EQ(app.m_pMainWnd, nullptr);
}

TEST(Dialog, OtherWindowsLeaveTheMainWindowPointer)
{
    TestApp app;
    // Never gets a window; only its address matters for the comparison.
    CWnd mainWindow;
    app.m_pMainWnd = &mainWindow;
    {
        // The inner scope destroys the dialog object as well, so neither the end of its window nor
        // its destructor may touch a pointer that names another object.
        RunningDialog<ExchangeDialog> dialog;
        ASSERT_TRUE(dialog.Start());
        PostMessageW(dialog.Window(), WM_COMMAND, IDCANCEL, 0);
        ASSERT_TRUE(dialog.WaitForEnd());
    }
    EXPECT_EQ(app.m_pMainWnd, &mainWindow);
}

} // namespace
