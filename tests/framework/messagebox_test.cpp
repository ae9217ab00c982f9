// AfxMessageBox: owned by the main window (by none without one), captioned with the
// application's name (the system's caption without an application object), with an
// exclamation icon unless the caller names an icon.
#include "labelledrow.h"
#include "runningdialog.h"
#include "testapp.h"
#include "testids.h"
#include "win32/waituntil.h"
#include "win32/windowenumeration.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>

namespace
{

using testsupport::RunningDialog;
using testsupport::WindowText;
using win32::ForEachChildWindow;
using win32::ForEachThreadWindow;
using win32::WaitUntil;

// The handler runs the box on the dialog's thread and stays inside AfxMessageBox until the box is
// closed, which leaves the test's thread free to inspect the box meanwhile.
class BoxDialog : public CDialog
{
public:
    BoxDialog() : CDialog(IDD_TEST) {}

    UINT m_nType = MB_OK;
    // Written on the dialog's thread and polled by the test, hence atomic; 0 means that no answer
    // has been stored yet.
    std::atomic<int> m_nBoxResult{0};

protected:
    void OnShowBox() { m_nBoxResult = AfxMessageBox(L"Something to say.", m_nType); }

    DECLARE_MESSAGE_MAP(CDialog)
};

// clang-format off
BEGIN_MESSAGE_MAP(BoxDialog, CDialog)
    ON_COMMAND(ID_SHOW_BOX, &BoxDialog::OnShowBox)
END_MESSAGE_MAP()
// clang-format on

// A top-level dialog window of the thread other than `hWndExcept`, or null.
HWND OtherDialogOfThread(HWND hWndExcept)
{
    HWND hWndFound = nullptr;
    ForEachThreadWindow(GetWindowThreadProcessId(hWndExcept, nullptr),
                        [&](HWND hWnd)
                        {
                            // A longer class name is cut to 15 characters and a null, so it still
                            // cannot equal the six characters of the dialog class.
                            wchar_t className[16] = {};
                            GetClassNameW(hWnd, className, 16);
                            // A box that exists but is not yet shown is passed over, so a caller
                            // that polls gets it only once it is visible.
                            if (hWnd != hWndExcept && IsWindowVisible(hWnd) &&
                                std::wstring(className) == L"#32770")
                                hWndFound = hWnd;
                            // Returning false stops the enumeration at the first match.
                            return hWndFound == nullptr;
                        });
    return hWndFound;
}

// Gives the icon of the first child with the icon style, or null if there is none.
HICON IconOfBox(HWND hWndBox)
{
    HICON hIcon = nullptr;
    ForEachChildWindow(hWndBox,
                       [&](HWND hWnd)
                       {
                           // The static control types are numbers, not single flags, so the whole
                           // type field is masked out and compared.
                           if ((GetWindowLongW(hWnd, GWL_STYLE) & SS_TYPEMASK) != SS_ICON)
                               return true;
                           hIcon = reinterpret_cast<HICON>(SendMessageW(hWnd, STM_GETICON, 0, 0));
                           return false;
                       });
    return hIcon;
}

// A row with withMainWindow must also have withApplication, because the test sets the main window
// through the application object.
struct BoxCase : testsupport::LabelledRow
{
    UINT type;
    LPCWSTR icon;
    bool withApplication;
    bool withMainWindow;
    const wchar_t* caption; // the system's own without an application object
};

class MessageBoxOfTheProgram : public testing::TestWithParam<BoxCase>
{
};

TEST_P(MessageBoxOfTheProgram, IsOwnedByTheMainWindowAndTitledWithTheApplicationsName)
{
    const BoxCase& row = GetParam();
    std::optional<TestApp> app;
    if (row.withApplication)
        app.emplace();
    RunningDialog<BoxDialog> dialog;
    ASSERT_TRUE(dialog.Start());
    if (row.withMainWindow)
        app->m_pMainWnd = &dialog;
    dialog.m_nType = row.type;
    // Posted, not sent: the handler returns only after the box is closed, so a send would block
    // here before the test could close it.
    PostMessageW(dialog.Window(), WM_COMMAND, ID_SHOW_BOX, 0);

    HWND hWndBox = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] { return (hWndBox = OtherDialogOfThread(dialog.Window())) != nullptr; }, 10000));
    EXPECT_EQ(WindowText(hWndBox), row.caption);
    EXPECT_EQ(GetWindow(hWndBox, GW_OWNER), row.withMainWindow ? dialog.Window() : nullptr);
    EXPECT_NE(FindWindowExW(hWndBox, nullptr, L"Static", L"Something to say."), nullptr);
    // System icons are shared, so loading the same one again gives the same handle and comparing
    // handles is enough.
    EXPECT_EQ(IconOfBox(hWndBox), LoadIconW(nullptr, row.icon));

    // The same command that a click on OK gives; it ends the box, and the handler then stores
    // IDOK.
    PostMessageW(hWndBox, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitUntil([&] { return dialog.m_nBoxResult != 0; }, 10000));
    EXPECT_EQ(dialog.m_nBoxResult, IDOK);
}

INSTANTIATE_TEST_SUITE_P(Table, MessageBoxOfTheProgram,
                         testing::Values(BoxCase{"NoIconGetsExclamation", MB_OK, IDI_EXCLAMATION,
                                                 true, true, L"framework_tests"},
                                         BoxCase{"GivenIconIsKept", MB_OK | MB_ICONINFORMATION,
                                                 IDI_INFORMATION, true, true, L"framework_tests"},
                                         BoxCase{"NoMainWindowNoOwner", MB_OK, IDI_EXCLAMATION,
                                                 true, false, L"framework_tests"},
                                         BoxCase{"NoApplicationTheSystemsCaption", MB_OK,
                                                 IDI_EXCLAMATION, false, false, L"Error"}),
                         testsupport::RowLabel());

} // namespace
